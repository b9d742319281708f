#pragma once
// The tools' command lines go through getopt_long, as on every Unix tool: "--days=7" and
// "--days 7", options before, between or after the names, and "--" before a name that starts
// with "-". What it finds wrong is named, then the usage of every form follows.

#include <getopt.h>

#include <string>

// Each tool's --help; its value is no character, so "-h" stays an unknown option.
constexpr int kHelpOption = 256;

// What getopt_long just answered ':' (a value missing) or '?' (no such option) for, as the
// first half of a complaint: "--bogus: unknown option", "--days: needs a value".
std::string OptionComplaint(int answer, char** argv);

// Prints "vespra-agenda: COMPLAINT" and the usage on standard error; the exit code 2.
int BadArguments(const char* tool, const std::string& complaint, const char* usage);

// Prints the help on standard output; the exit code 0, or 1 when it could not be written.
int PrintHelp(const char* tool, const char* usage, const char* rest);
