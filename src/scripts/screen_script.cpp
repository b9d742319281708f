// Runs a screen script straight from the loaded MACRO tables.

#include "scripts/screen_script.h"

#include <string>

#include "scripts/macro_file.h"
#include "scripts/script_requests.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

const MacroIdent* FindIdent(std::string_view ident) {
  for (int i = 0; i < macroTables.identsUsed; ++i)
    if (macroTables.idents[i].Name() == ident) return &macroTables.idents[i];
  return nullptr;
}

// Colour records keep 255 for "background unchanged" and -1 for "foreground unchanged".
void SetColours(const MacroRecord& record, int blink) {
  if (record.b != 255) SetBackColour(record.b);
  if (record.a != -1) SetTextColour(record.a + blink);
}

void Perform(const MacroRecord& record) {
  switch (record.operation) {
    case kMacroGoto: GotoXY(record.a, record.b); break;
    case kMacroBlankTo: BlankTo(record.a, record.b); break;
    case kMacroClearLineFrom: ClearLineFrom(record.a, record.b); break;
    case kMacroClearFromRow: ClearFromRow(record.b); break;
    case kMacroColour: SetColours(record, 0); break;
    case kMacroColourBlink: SetColours(record, kBlink); break;
    case kMacroClearScreen: ClearScreen(); break;
    case kMacroWrite: WriteText(macroTables.MessageOf(record)); break;
    case kMacroWriteClear: WriteClear(macroTables.MessageOf(record)); break;
    case kMacroWriteLine: WriteLine(macroTables.MessageOf(record)); break;
    case kMacroLowBeep: LowBeep(); break;
    case kMacroMiddleBeep: MiddleBeep(); break;
    case kMacroHighBeep: HighBeep(); break;
    default: break;
  }
}

}  // namespace

void RunScreenScript(std::string_view ident) {
  ident = ident.substr(0, kMaxMacroIdentLength);
  NoteScriptIdent(ident);
  const MacroIdent* found = FindIdent(ident);
  if (found == nullptr) {
    Normal();
    ClearScreen();
    GotoXY(10, 10);
    MessageLine(" No MACRO records found for " + std::string(ident));
    SevereStop();
  }
  if (found->first <= 0) return;
  for (int n = found->first; n <= found->last; ++n) Perform(macroTables.records[n - 1]);
}
