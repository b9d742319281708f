#pragma once
// The summary of an imported event as the 30 CP437 characters of its description. Every
// character the PC has stays itself; the others are written as their nearest CP437 form
// through ICU's transliteration (Cyrillic by the BGN table, Greek by the UNGEGN table, any
// other script to Latin, then Latin to ASCII where the PC lacks the accented letter), so that
// Cyrillic and Greek summaries stay readable; what is left stands in as "?". No byte an
// events line cannot hold comes out (see WritableDescriptionByte).

#include <string>
#include <string_view>
#include <vector>

struct SummaryDescription {
  std::string description;  // exactly 30 CP437 bytes, padded on the right with blanks
  bool changed = false;     // a character of the description is not the summary's own
  // For standard error after the event's name: "summary taken as \"Privet\" in code page
  // 437" when changed, "summary cut at 30 characters", or the summary that was missing.
  std::vector<std::string> notes;
};

// The description of a UTF-8 summary: line ends and other control characters become blanks,
// the glyphs of the PC's control range their bytes again (the smiling face 0x01), blanks
// before and after are dropped, "(no summary)" stands for an empty one. A CP437 Greek letter
// inside a Greek word that holds letters the PC lacks is transliterated with its word, so
// that no word mixes two scripts; standing alone (π, Σ, α) it stays.
SummaryDescription DescriptionOfSummary(std::string_view summary);
