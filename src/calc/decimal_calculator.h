#pragma once
// The decimal calculator of the main menu's "I".

void RunDecimalCalculator();
