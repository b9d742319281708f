#pragma once
// Runs a screen script from MACRO.CAL by its ident.

#include <string_view>

void RunScreenScript(std::string_view ident);
