#pragma once
// MACRO.CAL: the screen scripts, loaded once at start-up into the program's one set of tables.

#include <string_view>

#include "scripts/macro_records.h"

extern MacroTables macroTables;

void LoadMacroFile(std::string_view fileName);
void ReleaseMacroTables();
