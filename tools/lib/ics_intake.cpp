#include "lib/ics_intake.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lib/ics_calendar.h"

namespace {

// libical's reader is quadratic in the length of a physical line (an 8 MB line: 4.5 s) and
// linear in a folded one, so every line it is handed is folded again; the bound on a line
// keeps what one property costs small beside what a group may hold (an inline attachment).
constexpr size_t kMaxLine = size_t{64} << 10;
// libical frees a tree recursively: 300,000 nested components overflow the stack.
constexpr size_t kMaxDepth = 8;  // the VCALENDAR is the first level, its events the second
// libical's tree of one UID's events takes about 25 times their text, 400 bytes a line.
constexpr size_t kMaxGroupBytes = size_t{1} << 20;
constexpr size_t kMaxGroupLines = 20000;
constexpr size_t kMaxZoneBytes = size_t{64} << 10;  // a zone with its whole history takes some 10 KB
// The zone blocks handed out with the groups, in bytes: so much per byte of the text, and so many.
constexpr size_t kZoneWorkPerByte = 4, kZoneWork = size_t{4} << 20;
constexpr size_t kFoldWidth = 75;                   // octets of a line before it is folded
constexpr size_t kNameWidth = 100;                  // bytes of a summary in a note

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of text's first bytes up to at most limit, not ending inside a UTF-8 character.
size_t CharacterBoundary(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t cut = limit;
  while (cut > 0 && limit - cut < 4 && IsContinuationByte(text[cut])) --cut;
  return IsContinuationByte(text[cut]) ? limit : cut;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Whether a name is the upper-case one given, in any case: compared in place, without an
// upper-case copy of each line's name (a fifth of the intake's work on the bench's calendar).
bool IsName(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if ((name[i] >= 'a' && name[i] <= 'z' ? name[i] - 'a' + 'A' : name[i]) != upper[i]) return false;
  return true;
}

// One content line with its folds undone and its line end removed, as libical unfolds it: a
// line end is LF or CR LF, and a line beginning with a blank or a tab continues the last.
struct ContentLine {
  std::string_view text;  // at most kMaxLine + 1 bytes, NUL bytes left out
  size_t length = 0;      // the whole line's
  bool nul = false;
};

// A line neither folded nor holding a NUL byte is read where it stands; only the others are
// joined in a buffer of the reader's own (the copy of every byte was a third of the intake's
// work on the bench's calendar).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line, valid until the one after it is read.
  bool Next(ContentLine& line) {
    if (at_ >= text_.size()) return false;
    const std::string_view first = Physical();
    line.nul = false;
    if (!Continues() && !std::memchr(first.data(), '\0', first.size())) {
      line.text = first.substr(0, kMaxLine + 1);
      line.length = first.size();
      return true;
    }
    joined_.clear();
    line.length = 0;
    Append(first, line);
    while (Continues()) {
      ++at_;  // the fold's blank or tab is no part of the line
      Append(Physical(), line);
    }
    line.text = joined_;
    return true;
  }

 private:
  // The next physical line without its line end; at_ stops after its LF.
  std::string_view Physical() {
    const size_t start = at_;
    const void* lf = std::memchr(text_.data() + start, '\n', text_.size() - start);
    size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text_.data()) : text_.size();
    at_ = lf ? end + 1 : text_.size();
    if (end > start && text_[end - 1] == '\r') --end;
    return text_.substr(start, end - start);
  }

  bool Continues() const { return at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'); }

  // One physical line onto the joined one, without its NUL bytes.
  void Append(std::string_view part, ContentLine& line) {
    while (!part.empty()) {
      const size_t nul = std::min(part.find('\0'), part.size());
      const size_t room = kMaxLine + 1 - std::min(joined_.size(), kMaxLine + 1);  // one more, to cut between characters
      joined_.append(part.substr(0, std::min(nul, room)));
      line.length += nul;
      if (nul < part.size()) line.nul = true;
      part.remove_prefix(std::min(nul + 1, part.size()));
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string joined_;
};

struct PropertyLine {
  std::string_view name;
  std::string_view params;  // from the first ';' to the value's ':', without either
  std::string_view value;
};

// The name, the parameters and the value of a line; a ':' inside quotes belongs to a parameter.
PropertyLine Parts(std::string_view line) {
  PropertyLine parts;
  size_t nameEnd = 0;
  while (nameEnd < line.size() && line[nameEnd] != ';' && line[nameEnd] != ':') ++nameEnd;
  parts.name = line.substr(0, nameEnd);
  size_t colon = std::min(line.find(':', nameEnd), line.size());
  if (line.substr(nameEnd, colon - nameEnd).find('"') != std::string_view::npos) {
    bool quoted = false;
    for (colon = nameEnd; colon < line.size() && (quoted || line[colon] != ':'); ++colon)
      if (line[colon] == '"') quoted = !quoted;
  }
  if (nameEnd < line.size() && line[nameEnd] == ';') parts.params = line.substr(nameEnd + 1, colon - nameEnd - 1);
  if (colon < line.size()) parts.value = line.substr(colon + 1);
  return parts;
}

// The TZID parameter's value, quotes removed; "" without one.
std::string TzidOf(std::string_view params) {
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= params.size(); ++i) {
    if (i < params.size() && params[i] == '"') quoted = !quoted;
    if (i < params.size() && (quoted || params[i] != ';')) continue;
    const std::string_view param = params.substr(start, i - start);
    start = i + 1;
    if (param.size() < 5 || !IsName(param.substr(0, 5), "TZID=")) continue;
    std::string_view tzid = param.substr(5);
    if (tzid.size() >= 2 && tzid.front() == '"' && tzid.back() == '"') tzid = tzid.substr(1, tzid.size() - 2);
    return std::string(tzid);
  }
  return "";
}

// A TEXT value as it reads: "\," is a comma, "\n" a line end (a blank here).
std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      c = value[++i];
      if (c == 'n' || c == 'N') c = ' ';
    }
    text += c;
  }
  return text;
}

// The line as libical is handed it: folded every 75 octets, between characters, ended by CR LF.
void AppendFolded(std::string& out, std::string_view line) {
  size_t width = kFoldWidth;
  while (line.size() > width) {
    const size_t cut = std::max<size_t>(CharacterBoundary(line, width), 1);
    out.append(line.substr(0, cut)).append("\r\n ");
    line.remove_prefix(cut);
    width = kFoldWidth - 1;
  }
  out.append(line).append("\r\n");
}

// A VEVENT or VTIMEZONE as it is read, with what was cut from it.
struct Piece {
  bool event = false;
  size_t depth = 0;  // the level of its BEGIN
  std::string text, uid, tzid, summary, start;
  bool hasUid = false;
  std::vector<std::string> zones;
  std::unordered_set<std::string> zoneSet;
  OwnLines own;
  std::vector<std::pair<size_t, size_t>> categories;  // its plain CATEGORIES lines, not read where its number is one
  size_t held = 0;  // the bytes of its plain RDATE lines, held out of its text
  bool ruleSeen = false, categorySeen = false, summarySeen = false;
  size_t summarySpan = 0;  // the plain SUMMARY's place among the own lines' spans
  std::vector<std::string> reasons;  // each said once, after the piece's name
  size_t lines = 0, skipFrom = 0;    // skipFrom: the level of a component too deep, being left out
  bool overflow = false;             // past what a group may hold: refused when it ends

  size_t Size() const { return text.size() + held; }  // as libical would be handed it
  void Say(const std::string& reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
  }
  std::string Name() const {
    if (!event) return "the time zone \"" + tzid + "\"";
    std::string name = "\"" + summary.substr(0, CharacterBoundary(summary, kNameWidth)) + "\"";
    const bool dated = start.size() >= 8 && std::all_of(start.begin(), start.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
    return dated ? name + " of " + start.substr(0, 4) + "-" + start.substr(4, 2) + "-" + start.substr(6, 2) : name;
  }
};

// The events of one UID as they are gathered, with what they take of the bounds.
struct Group {
  EventGroup group;
  std::string name;  // its first event's, for a note
  size_t bytes = 0, lines = 0;
};

class Intake {
 public:
  Intake(CalendarIntake& result, std::vector<Group>& groups) : result_(result), groups_(groups) {}

  void Line(const ContentLine& line) {
    if (line.length == 0 || HoldRdate(line)) return;
    const PropertyLine parts = Parts(line.text);
    if (IsName(parts.name, "BEGIN")) return Begin(Upper(parts.value));
    if (IsName(parts.name, "END")) return End(Upper(parts.value));
    if (piece_ && !piece_->skipFrom) Property(line, parts);
  }

  // What the end of the text leaves open is not taken.
  void Finish() {
    if (piece_) {
      piece_->Say(std::string("is cut off by the end of the file, not taken"));
      Done();
    }
  }

 private:
  void Begin(const std::string& name) {
    open_.push_back(name);
    ++openCount_[name];
    if (!piece_) {
      if (open_.size() == 2 && open_[0] == "VCALENDAR" && (name == "VEVENT" || name == "VTIMEZONE")) Start(name);
      return;
    }
    if (piece_->skipFrom) return;
    if (open_.size() > kMaxDepth) {
      piece_->skipFrom = open_.size();
      return piece_->Say("holds components nested more than " + std::to_string(kMaxDepth) + " deep: left out");
    }
    Write("BEGIN:" + name);
  }

  // The innermost open component of that name ends, and every one inside it: a missing END
  // ends with the component around it. An END that names none is passed over.
  void End(const std::string& name) {
    if (openCount_[name] == 0) return;
    for (bool closed = false; !closed;) {
      closed = open_.back() == name;
      Pop(closed);
    }
  }

  void Pop(bool named) {
    const std::string name = std::move(open_.back());
    --openCount_[name];
    open_.pop_back();
    if (!piece_) return;
    const size_t level = open_.size() + 1;
    if (level > piece_->depth) {
      if (!piece_->skipFrom) return Write("END:" + name);
      if (level == piece_->skipFrom) piece_->skipFrom = 0;  // the part left out ends here
    } else if (named) {
      Write("END:" + name);
      Close();
    } else {
      piece_->Say("has no END:" + name + ", not taken");
      Done();
    }
  }

  void Start(const std::string& name) {
    piece_ = Piece{};
    piece_->event = name == "VEVENT";
    piece_->depth = open_.size();
    result_.events += piece_->event;
    Write("BEGIN:" + name);
  }

  void Property(const ContentLine& line, const PropertyLine& parts) {
    Piece& p = *piece_;
    const bool own = open_.size() == p.depth;
    std::string_view text = line.text;
    if (line.nul) p.Say("holds NUL bytes: left out");
    if (line.length > kMaxLine) {
      const std::string reason = "has a " + Upper(parts.name) + " line of " + std::to_string(line.length) + " bytes: ";
      if (!(own && IsName(parts.name, "SUMMARY"))) return p.Say(reason + "left out");
      p.Say(reason + "cut at " + std::to_string(kMaxLine));
      text = text.substr(0, CharacterBoundary(text, kMaxLine));
      if (const size_t run = text.size() - 1 - text.find_last_not_of('\\'); run % 2 == 1) text.remove_suffix(1);
    }
    if (own && IsName(parts.name, "UID") && !p.hasUid) p.uid = parts.value, p.hasUid = true;
    if (own && IsName(parts.name, "SUMMARY") && p.summary.empty()) p.summary = Unescaped(Parts(text).value);
    if (own && IsName(parts.name, "DTSTART") && p.start.empty()) p.start = parts.value;
    if (own && IsName(parts.name, "TZID") && !p.event && p.tzid.empty()) p.tzid = parts.value;
    if (const std::string tzid = TzidOf(parts.params); p.event && !tzid.empty() && p.zoneSet.insert(tzid).second)
      p.zones.push_back(tzid);
    const size_t from = p.text.size();
    Write(text);
    if (!own || !p.event || line.nul || line.length != text.size()) return;
    const std::pair<size_t, size_t> span(from, p.text.size() - from);
    if (IsOwnLine(text, parts)) p.own.spans.push_back(span);
    else if (IsName(parts.name, "CATEGORIES") && IsPlain(text, parts) && IsOneText(parts.value)) p.categories.push_back(span);
  }

  // A value libical reads as one text without a note: not empty, no list, no escapes.
  static bool IsOneText(std::string_view value) {
    return !value.empty() && value.find_first_of(",\\") == std::string_view::npos;
  }

  // A text value that is its own text: no escape, no list, no separator, no control character.
  static bool IsPlainText(std::string_view value) {
    return IsOneText(value) && std::none_of(value.begin(), value.end(), [](char c) {
             return c == ';' || c == 0x7F || (static_cast<unsigned char>(c) < 0x20);
           });
  }

  static bool IsPlain(std::string_view text, const PropertyLine& parts) {  // without parameters
    return text.size() > parts.name.size() && text[parts.name.size()] == ':';
  }

  // Whether the line is one the import reads itself (see OwnLines), its value noted if so: only
  // the first X-VESPRA-RULE and X-VESPRA-CATEGORY count, as the import reads the first.
  bool IsOwnLine(std::string_view text, const PropertyLine& parts) {
    Piece& p = *piece_;
    const bool plain = IsPlain(text, parts);
    if (IsName(parts.name, "DTSTAMP")) return plain && IsUtcStamp(parts.value);
    if (IsName(parts.name, "UID")) return plain && !parts.value.empty();  // the intake groups by it; the import never reads it
    if (IsName(parts.name, "SUMMARY")) {  // only an event's one SUMMARY: libical judges which of several counts
      if (std::exchange(p.summarySeen, true)) {
        if (std::exchange(p.own.hasSummary, false)) p.own.spans.erase(p.own.spans.begin() + static_cast<long>(p.summarySpan));
        return false;
      }
      if (!plain || !IsPlainText(parts.value)) return false;
      p.own.summary = parts.value, p.own.hasSummary = true, p.summarySpan = p.own.spans.size();
      return true;
    }
    const bool rule = parts.name == kRuleProperty, category = parts.name == kCategoryProperty;
    if (!rule && !category) return false;
    bool& seen = rule ? p.ruleSeen : p.categorySeen;
    if (std::exchange(seen, true) || !plain || parts.value.empty() ||
        !std::all_of(parts.value.begin(), parts.value.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '=' || c == ';';
        }))
      return false;
    (rule ? p.own.rule : p.own.category) = parts.value;
    return true;
  }

  // Whether the line is a plain RDATE of the event's own (see PlainRdate), held if so.
  bool HoldRdate(const ContentLine& line) {
    if (!piece_ || !piece_->event || piece_->skipFrom || open_.size() != piece_->depth || line.nul) return false;
    constexpr std::string_view kDate = "RDATE;VALUE=DATE:", kTime = "RDATE:";
    const std::string_view text = line.text;
    const bool isDate = text.starts_with(kDate);
    if (!isDate && !text.starts_with(kTime)) return false;
    const std::string_view value = text.substr(isDate ? kDate.size() : kTime.size());
    if (value.size() != (isDate ? 8u : 15u)) return false;
    for (size_t i = 0; i < value.size(); ++i)
      if (i == 8 ? value[i] != 'T' : value[i] < '0' || value[i] > '9') return false;
    Piece& p = *piece_;
    if (p.overflow) return true;
    PlainRdate rdate;
    rdate.at = static_cast<uint32_t>(p.text.size());
    rdate.size = static_cast<uint8_t>(value.size());
    std::copy(value.begin(), value.end(), rdate.value);
    p.own.rdates.push_back(rdate);
    p.held += text.size() + 2;
    Count();
    return true;
  }

  static bool IsUtcStamp(std::string_view value) {
    if (value.size() != 16 || value[8] != 'T' || value[15] != 'Z') return false;
    for (size_t i = 0; i < 15; ++i)
      if (i != 8 && (value[i] < '0' || value[i] > '9')) return false;
    return true;
  }

  void Write(std::string_view line) {
    Piece& p = *piece_;
    if (p.overflow) return;
    AppendFolded(p.text, line);
    Count();
  }

  // A line more in the piece: past what a group may hold, it is refused when it ends.
  void Count() {
    Piece& p = *piece_;
    p.overflow = p.Size() > (p.event ? kMaxGroupBytes : kMaxZoneBytes) || ++p.lines > kMaxGroupLines;
  }

  void Close() {
    Piece& p = *piece_;
    if (!p.event && p.overflow) {
      p.Say("holds more than " + std::to_string(kMaxZoneBytes) + " bytes, not taken");
      return Done();
    }
    if (!p.event) return KeepZone();
    Group& group = GroupOf(p);
    if (p.overflow || group.lines + p.lines > kMaxGroupLines || group.bytes + p.Size() > kMaxGroupBytes) {
      p.Say("not taken: the events of its UID pass " + std::to_string(kMaxGroupBytes) + " bytes or " +
            std::to_string(kMaxGroupLines) + " lines");
      return Done();
    }
    group.lines += p.lines, group.bytes += p.Size();
    if (group.group.events.empty()) group.name = p.Name();
    for (std::string& zone : p.zones)
      if (std::find(group.group.timeZones.begin(), group.group.timeZones.end(), zone) == group.group.timeZones.end())
        group.group.timeZones.push_back(std::move(zone));
    if (NotedCategory(p.own.category)) {
      p.own.spans.insert(p.own.spans.end(), p.categories.begin(), p.categories.end());
      std::ranges::sort(p.own.spans);
    }
    p.text.shrink_to_fit();  // held until the end of the import: a 64 MB calendar kept 300 MB without
    group.group.events.push_back(std::move(p.text));
    group.group.ownLines.push_back(std::move(p.own));
    Done();
  }

  void KeepZone() {
    if (!piece_->tzid.empty() && zoneSeen_.insert(piece_->tzid).second)
      result_.timeZones.push_back({piece_->tzid, std::move(piece_->text)});
    Done();
  }

  // The piece's notes, and it is done with.
  void Done() {
    for (const std::string& reason : piece_->reasons) result_.notes.push_back(piece_->Name() + " " + reason);
    piece_.reset();
  }

  // The group of the event's UID, new at the UID's first event; an event without one is its own.
  Group& GroupOf(const Piece& p) {
    if (p.hasUid)
      if (const auto found = groupOfUid_.find(p.uid); found != groupOfUid_.end()) return groups_[found->second];
    if (p.hasUid) groupOfUid_.emplace(p.uid, groups_.size());
    groups_.push_back({EventGroup{p.uid, {}, {}, {}}, "", 0, 0});
    return groups_.back();
  }

  CalendarIntake& result_;
  std::vector<Group>& groups_;
  std::optional<Piece> piece_;
  std::vector<std::string> open_;  // the names of the open components, outermost first
  std::unordered_map<std::string, size_t> openCount_;
  std::unordered_map<std::string, size_t> groupOfUid_;
  std::unordered_set<std::string> zoneSeen_;
};

const TimeZoneBlock* ZoneBlock(const CalendarIntake& intake, const std::string& tzid) {
  const auto found = std::lower_bound(intake.timeZones.begin(), intake.timeZones.end(), tzid,
                                      [](const TimeZoneBlock& block, const std::string& name) { return block.tzid < name; });
  return found != intake.timeZones.end() && found->tzid == tzid ? &*found : nullptr;
}

// Each group is parsed with the zone blocks it names, so a block named by many groups is
// parsed many times: past a few times the text's size, the system's zones of the same names
// stand in for the file's.
void HandOut(CalendarIntake& result, std::vector<Group>& groups, size_t textSize) {
  std::sort(result.timeZones.begin(), result.timeZones.end(),
            [](const TimeZoneBlock& a, const TimeZoneBlock& b) { return a.tzid < b.tzid; });
  size_t budget = kZoneWorkPerByte * textSize + kZoneWork, without = 0;
  result.groups.reserve(groups.size());
  std::string first;
  for (Group& group : groups) {
    size_t bytes = 0;
    for (const std::string& tzid : group.group.timeZones)
      if (const TimeZoneBlock* block = ZoneBlock(result, tzid)) bytes += block->text.size();
    if (bytes <= budget) {
      budget -= bytes;
    } else {
      std::erase_if(group.group.timeZones, [&result](const std::string& tzid) { return ZoneBlock(result, tzid); });
      if (without++ == 0) first = group.name;
    }
    if (!group.group.events.empty()) result.groups.push_back(std::move(group.group));
  }
  if (without > 0)
    result.notes.push_back("the calendar names its VTIMEZONE blocks too often: the events of " + std::to_string(without) +
                           " UIDs are read without them, from " + first + " on");
}

bool BeginsWithCalendar(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  return Upper(text.substr(0, text.find_first_of("\r\n"))) == "BEGIN:VCALENDAR";
}

}  // namespace

CalendarIntake TakeInCalendar(std::string_view text) {
  CalendarIntake result;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  result.calendar = BeginsWithCalendar(text);
  if (!result.calendar) return result;
  std::vector<Group> groups;
  Intake intake(result, groups);
  LineReader reader(text);
  for (ContentLine line; reader.Next(line);) intake.Line(line);
  intake.Finish();
  HandOut(result, groups, text.size());
  return result;
}

std::string GroupCalendarText(const CalendarIntake& intake, const EventGroup& group, bool withoutOwnLines,
                              bool withoutRdates) {
  // libical parses the events without a VERSION or PRODID: the import hands it none (interop_bench)
  std::string text = withoutOwnLines ? "BEGIN:VCALENDAR\r\n" : "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespra//vespra-ics//EN\r\n";
  for (const std::string& tzid : group.timeZones)
    if (const TimeZoneBlock* block = ZoneBlock(intake, tzid)) text += block->text;
  for (size_t e = 0; e < group.events.size(); ++e) {
    const std::string_view event = group.events[e];
    const OwnLines& own = group.ownLines[e];
    size_t at = 0;
    auto span = own.spans.begin();
    const auto upTo = [&](size_t to) {  // the event's text up to there, its own lines left out if asked
      for (; withoutOwnLines && span != own.spans.end() && span->first < to; ++span) {
        text.append(event.substr(at, span->first - at));
        at = span->first + span->second;
      }
      text.append(event.substr(at, to - at));
      at = to;
    };
    if (!withoutRdates)
      for (const PlainRdate& rdate : own.rdates) {
        upTo(rdate.at);
        text.append(rdate.size == 8 ? "RDATE;VALUE=DATE:" : "RDATE:").append(rdate.value, rdate.size).append("\r\n");
      }
    upTo(event.size());
  }
  return text + "END:VCALENDAR\r\n";
}

std::vector<std::string> ParseErrorsOf(icalcomponent* component) {
  std::vector<std::string> errors;
  for (std::vector<icalcomponent*> left{component}; !left.empty();) {
    icalcomponent* c = left.back();
    left.pop_back();
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
      if (const char* error = icalproperty_get_xlicerror(p)) errors.push_back(error);
    const size_t next = left.size();
    for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
      left.push_back(inner);
    std::reverse(left.begin() + static_cast<std::ptrdiff_t>(next), left.end());  // the first inner one is taken next
  }
  return errors;
}
