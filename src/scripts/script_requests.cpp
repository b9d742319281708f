#include "scripts/script_requests.h"

// Deliberately outside VESPRA_STATE: ResetProgramState leaves it as it is.
ScriptRequests scriptRequests;

void NoteScriptIdent(std::string_view ident) {
  if (!scriptRequests.idents.contains(ident)) scriptRequests.idents.emplace(ident);
}

void NoteHelpList(std::string_view screenCode, uint8_t group, int level) {
  if (level == 1) scriptRequests.screenLists.emplace(std::string(screenCode), group);
  else scriptRequests.subLists.insert(group);
}
