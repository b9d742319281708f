#include "scripts/script_files.h"

#include "platform/dos_files.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"

void StopWith(std::string_view line) {
  MessageLine(line);
  SevereStop();
}

std::vector<std::string> ReadScriptFile(std::string_view fileName, const ScriptFileTexts& texts) {
  MessageLine("");
  bool enough = true;
  HasFreeMemory(enough, texts.memory);
  if (!enough) StopWith(texts.noMemory);
  std::vector<std::string> lines;
  const int result = platform::ReadTextLines(fileName, lines, texts.kind);
  if (result == platform::kDosReadFault || result == platform::kDosInvalidData)
    StopWith(texts.readFailure);
  if (result != platform::kDosOk) {
    ReportNotFound(fileName);
    SevereStop();
  }
  if (lines.empty()) StopWith("  " + std::string(fileName) + " is empty.");
  return lines;
}
