#include "lib/tool_arguments.h"

#include <cstdio>

#include "lib/tool_output.h"

std::string OptionComplaint(int answer, char** argv) {
  const std::string given = argv[optind - 1];
  // a short option may stand inside a cluster ("-xo"): the letter itself is named
  const std::string shortName = std::string("-") + static_cast<char>(optopt);
  if (answer == ':') return (given.starts_with("--") ? given : shortName) + ": needs a value";
  // a long option given a value it does not take is known by its letter; an unknown one is not
  if (given.starts_with("--")) return given + (optopt != 0 ? ": takes no value" : ": unknown option");
  return shortName + ": unknown option";
}

int BadArguments(const char* tool, const std::string& complaint, const char* usage) {
  std::fprintf(stderr, "%s: %s\n%s", tool, complaint.c_str(), usage);
  return 2;
}

int PrintHelp(const char* tool, const char* usage, const char* rest) {
  ToolOutput out(tool);
  out.Write(usage);
  out.Write(rest);
  return out.Finish();
}
