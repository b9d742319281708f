#pragma once
// The program: start-up, welcome, main menu and shutdown. Ends through the platform's exit.

#include <string>
#include <vector>

[[noreturn]] void RunVespra(const std::vector<std::string>& arguments);
