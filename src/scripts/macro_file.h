#pragma once
// MACRO.CAL: the screen scripts, loaded once at start-up.

#include <string_view>

void LoadMacroFile(std::string_view fileName);
void ReleaseMacroTables();
