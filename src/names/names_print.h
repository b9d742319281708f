#pragma once
// The printouts of the names and notes list: a names file as a list of its entries' name,
// address and telephone lines or as one framed address label, a notes file as its entries'
// text blocks; the whole file or only the highlighted entry, as the print key asked.

#include <span>
#include <string>

// The texts sent for one entry (its 17 lines of 65 characters), line ends included.
// One entry of the names list: its lines 1 to 13 that are not blank, the telephone and fax
// lines further in, between an empty line and another.
std::string NamesListEntryText(std::span<const std::string> lines);
// The address label: lines 1 to 10 that are not blank in a frame as wide as the longest.
std::string NameLabelText(std::span<const std::string> lines);
// A note: lines 1 to its last one that is not blank, between two empty lines.
std::string NoteBlockText(std::span<const std::string> lines);
// The rule between the entries of a list.
std::string PrintRule();

// Both print the open file to "CPNAM.PRT" / "CPNOT.PRT" or a port, after a print key.
void PrintNames();
void PrintNotes();
