#include "lib/ics_text.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>

#include "calendar/event_record.h"
#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "platform/cp437.h"

namespace {

// The bytes of a summary that are converted, from its first character on: 30 characters come
// from far fewer, and what lies beyond is only looked at for text that is cut, so that a
// summary of megabytes costs no more than a short one.
constexpr size_t kLookedAt = 1024;

// Each script to Latin by the table its readers use; then Latin to ASCII, but only for the
// characters the PC lacks, so that é, ü and ñ stay themselves.
constexpr const char* kToLatin = "Russian-Latin/BGN; Greek-Latin/UNGEGN; Any-Latin";
constexpr const char* kToAscii = "Latin-ASCII";

struct Transliteration {
  std::unordered_map<UChar32, char> bytes;  // every CP437 glyph with its byte, ASCII included
  icu::UnicodeSet lacking;                  // the characters the PC lacks
};

// Made only for a summary that needs them: ICU takes milliseconds to build them.
struct Transliterators {
  std::unique_ptr<icu::Transliterator> toLatin, toAscii;  // null when ICU lacks its data
};

Transliteration MakeTransliteration() {
  Transliteration t;
  icu::UnicodeSet held;
  for (int byte = 1; byte < 256; ++byte) {
    const UChar32 glyph = static_cast<UChar32>(platform::Cp437ToUnicode(static_cast<uint8_t>(byte)));
    t.bytes.emplace(glyph, static_cast<char>(byte));
    held.add(glyph);
  }
  t.lacking = held;
  t.lacking.complement();
  return t;
}

const Transliteration& Tables() {
  static const Transliteration tables = MakeTransliteration();
  return tables;
}

Transliterators MakeTransliterators() {
  Transliterators t;
  UErrorCode status = U_ZERO_ERROR;
  t.toLatin.reset(icu::Transliterator::createInstance(kToLatin, UTRANS_FORWARD, status));
  t.toAscii.reset(icu::Transliterator::createInstance(kToAscii, UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !t.toLatin || !t.toAscii) {
    t.toLatin.reset();
    t.toAscii.reset();
  } else {
    t.toAscii->adoptFilter(Tables().lacking.clone());
  }
  return t;
}

const Transliterators& TransliteratorsOnce() {
  static const Transliterators transliterators = MakeTransliterators();  // ICU builds its tables once
  return transliterators;
}

// Line ends and the other control characters are layout, not text: they become blanks.
bool IsLayout(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

// Each letter and its accents as one character where Unicode has one: é, not e and an accent.
void Compose(icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return;
  icu::UnicodeString composed = nfc->normalize(text, status);
  if (U_SUCCESS(status)) text = composed;
}

std::vector<UChar32> CodePointsOf(const icu::UnicodeString& text) {
  std::vector<UChar32> points;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) points.push_back(text.char32At(i));
  return points;
}

// The CP437 bytes written so far, each with whether it is not the summary's own character.
struct Written {
  std::string bytes;
  std::vector<bool> changed;

  void Add(char byte, bool change) {
    const char writable = WritableDescriptionByte(byte);
    bytes += writable;
    changed.push_back(change || writable != byte);
  }
  void AddGlyph(UChar32 c, bool change) {
    const Transliteration& t = Tables();
    if (IsLayout(c)) Add(' ', change);
    else if (c < 0x80) Add(static_cast<char>(c), change);
    else if (const auto found = t.bytes.find(c); found != t.bytes.end()) Add(found->second, change);
    else Add('?', true);
  }
};

bool IsGreek(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(c, &status) == USCRIPT_GREEK;
}
bool InWord(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_charType(c) == U_NON_SPACING_MARK; }

// Which characters go through the transliteration: those the PC lacks, and the CP437 Greek
// letters of a Greek word that holds one the PC lacks (its α and π would read as Greek in a
// word written in Latin).
std::vector<bool> ForeignOf(const std::vector<UChar32>& points) {
  const Transliteration& t = Tables();
  std::vector<bool> foreign(points.size());
  for (size_t i = 0; i < points.size(); ++i) foreign[i] = !IsLayout(points[i]) && t.lacking.contains(points[i]);
  for (size_t start = 0, end = 0; start < points.size(); start = std::max(end, start + 1)) {
    for (end = start; end < points.size() && InWord(points[end]);) ++end;
    bool greekLacking = false;
    for (size_t i = start; i < end; ++i) greekLacking = greekLacking || (foreign[i] && IsGreek(points[i]));
    for (size_t i = start; greekLacking && i < end; ++i) foreign[i] = foreign[i] || IsGreek(points[i]);
  }
  return foreign;
}

void WriteTransliterated(std::span<const UChar32> run, Written& out) {
  const Transliterators& t = TransliteratorsOnce();
  icu::UnicodeString text = icu::UnicodeString::fromUTF32(run.data(), static_cast<int32_t>(run.size()));
  if (t.toLatin) {
    t.toLatin->transliterate(text);
    Compose(text);  // the accents the tables write join their letters, so that é stays é
    t.toAscii->transliterate(text);
  }
  for (const UChar32 c : CodePointsOf(text)) out.AddGlyph(c, true);
}

// The UTF-8 text in CP437, before trimming and cutting. An ill-formed byte stands in as "?".
// ASCII is composed already and the PC has every character of it: it is written as it stands.
Written Converted(std::string_view utf8) {
  if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    Written out;
    for (const char c : utf8) out.AddGlyph(static_cast<UChar32>(c), false);
    return out;
  }
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  Compose(text);
  const std::vector<UChar32> points = CodePointsOf(text);
  const std::vector<bool> foreign = ForeignOf(points);
  Written out;
  for (size_t i = 0; i < points.size();) {
    if (!foreign[i]) {
      out.AddGlyph(points[i++], false);
      continue;
    }
    const size_t start = i;
    while (i < points.size() && foreign[i]) ++i;
    WriteTransliterated(std::span(points).subspan(start, i - start), out);
  }
  return out;
}

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }

// The summary from its first character to kLookedAt bytes on, ended at the start of a character.
std::string_view LookedAt(std::string_view summary) {
  const size_t first = static_cast<size_t>(std::ranges::find_if_not(summary, IsBlankByte) - summary.begin());
  size_t end = std::min(summary.size(), first + kLookedAt);
  while (end > first && end < summary.size() && (static_cast<unsigned char>(summary[end]) & 0xC0) == 0x80) --end;
  return summary.substr(first, end - first);
}

void Trim(Written& w) {
  const size_t last = w.bytes.find_last_not_of(' ');
  const size_t keep = last == std::string::npos ? 0 : last + 1;
  w.bytes.resize(keep);
  w.changed.resize(keep);
  const size_t first = std::min(w.bytes.find_first_not_of(' '), w.bytes.size());
  w.bytes.erase(0, first);
  w.changed.erase(w.changed.begin(), w.changed.begin() + static_cast<ptrdiff_t>(first));
}

}  // namespace

SummaryDescription DescriptionOfSummary(std::string_view summary) {
  const std::string_view looked = LookedAt(summary);
  const std::string_view beyond = summary.substr(looked.data() - summary.data() + looked.size());
  Written w = Converted(looked);
  Trim(w);
  SummaryDescription result;
  if (w.bytes.empty()) {
    result.description = "(no summary)";
    result.notes.push_back("has no summary: taken as \"(no summary)\"");
  } else {
    const bool cut = w.bytes.size() > kDescriptionWidth || !std::ranges::all_of(beyond, IsBlankByte);
    if (cut) {
      w.bytes.resize(std::min<size_t>(w.bytes.size(), kDescriptionWidth));
      w.changed.resize(w.bytes.size());
      Trim(w);
    }
    result.description = w.bytes;
    result.changed = std::ranges::find(w.changed, true) != w.changed.end();
    if (result.changed) result.notes.push_back("summary taken as \"" + GlyphText(w.bytes) + "\" in code page 437");
    if (cut) result.notes.push_back("summary cut at 30 characters");
  }
  result.description.resize(kDescriptionWidth, ' ');
  return result;
}
