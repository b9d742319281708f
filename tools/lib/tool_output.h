#pragma once
// A tool's standard output with every write checked. A reader that went away ends the tool as
// a broken pipe does, quietly; any other failure (a full disk) is kept and told once at the
// end, so that no cut output passes for a whole one.

#include <string_view>

class ToolOutput {
 public:
  explicit ToolOutput(const char* tool) : tool_(tool) {}
  // false once a write has failed: the tool need make no more.
  bool Write(std::string_view text);
  // Sends what was written on at once, for a tool that runs on between its lines; false once
  // a write has failed.
  bool Flush();
  // The final flush and close: the tool's exit code, 0, or 1 with the message on standard
  // error ("vespra-agenda: standard output: No space left on device").
  [[nodiscard]] int Finish();

 private:
  void Failed(int error);

  const char* tool_;
  int error_ = 0;  // errno of the first failure
};
