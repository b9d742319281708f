#pragma once
// The password of a CalDAV account from a command the user names (a password manager's
// "pass show calendar"), run without a shell so that nothing in it is interpreted.

#include <sys/types.h>

#include <string>
#include <vector>

struct PasswordOutcome {
  std::string password;  // the command's first output line, without its line end
  std::string error;     // "" when the command gave one; else why not, never holding the output
};

// command: words split on runs of white space (spaces, tabs), no quoting, no escapes, the first
// looked up on PATH. Its standard input is /dev/null and its error output the caller's (where a
// password manager asks for its passphrase). The command ends within timeoutMs or is killed.
[[nodiscard]] PasswordOutcome RunPasswordCommand(const std::string& command, int timeoutMs);

// Starts words[0], looked up on PATH, with the words as its arguments, /dev/null as its input,
// outputFd as its output and errorFd as its error output (-1: the caller's). -1 where it could
// not be started, with the errno value in spawnError.
pid_t SpawnWords(const std::vector<std::string>& words, int outputFd, int errorFd, int& spawnError);
