#include "shell/missing_file_search.h"

#include <string>

#include "files/directory_search.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

void SearchMissingFile(std::string_view name) {
  const std::string fileName = std::string(name) + ".CAL";
  LowBeep();
  NewLine();
  MessageLine(" Before ending, the current drive will be scanned to");
  MessageLine(" find occurrences of this file.");
  NewLine();
  WriteText(std::string(8, ' '));
  Message();
  WriteText(" **** " " PRESS ANY KEY " " to start search.");
  Normal();
  TwoNewLines();
  WaitForKey();
  const DirectoryList found = SearchDirectories("", name, ".CAL");
  TwoNewLines();
  if (found.directories.empty()) {
    MessageLine("  No directories found containing " + fileName + "  Files");
    return;
  }
  for (size_t k = 1; k <= found.directories.size(); ++k) {
    const std::string number = std::to_string(k);
    MessageLine("   " + std::string(number.size() < 2 ? 1 : 0, ' ') + number + ".  " +
                found.directories[k - 1] + fileName);
  }
}
