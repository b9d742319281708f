#pragma once
// The password of a CalDAV account from a command the user names (a password manager's
// "pass show calendar"), run without a shell so that nothing in it is interpreted.

#include <string>

struct PasswordOutcome {
  std::string password;  // the command's first output line, without its line end
  std::string error;     // "" when the command gave one; else why not, never holding the output
};

// command: words split on runs of blanks (spaces, tabs), no quoting and no escapes, the first
// looked up on PATH. Its standard input is /dev/null and its error output the caller's (where a
// password manager asks for its passphrase). The command ends within timeoutMs or is killed.
[[nodiscard]] PasswordOutcome RunPasswordCommand(const std::string& command, int timeoutMs);
