#pragma once
// The welcome pages and the main menu, from which every feature is opened.

// The welcome pages; false when the user confirmed leaving on one of them.
[[nodiscard]] bool RunWelcome();
void RunMainMenu();
void DrawMainScreen();
