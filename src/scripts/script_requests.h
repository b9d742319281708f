#pragma once
// Every screen-script ident the runner was asked for and every help list the panel built,
// since the process began. Not program state: a fresh program keeps what earlier runs in
// the same process noted, so that a tour of the screens can be checked against the shipped
// MACRO.CAL and HELP.CAL afterwards.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

struct ScriptRequests {
  std::set<std::string, std::less<>> idents;
  std::set<std::pair<std::string, uint8_t>> screenLists;  // level 1: screen code and group
  std::set<uint8_t> subLists;                             // level 2: found by group alone
};
extern ScriptRequests scriptRequests;

void NoteScriptIdent(std::string_view ident);
void NoteHelpList(std::string_view screenCode, uint8_t group, int level);
