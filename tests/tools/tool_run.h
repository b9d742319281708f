#pragma once
// Runs a tool of the build as a whole process from the source tree's root, and a small
// strict JSON reader for what the agenda prints.

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tooltest {

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A path for this test's own files: ctest runs the tests side by side.
inline std::string TempPath(const std::string& name) {
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '_');  // a parameterised test's name holds one
  return testing::TempDir() + test + "_" + name;
}

inline std::string ToolPath(const std::string& tool) { return VESPRA_BINARY_DIR "/tools/vespra-" + tool; }

// tool: the name after "vespra-" ("agenda", "ics", "conflicts"); the arguments as the shell
// takes them; standard output into its own file, or into the one given ("/dev/full").
inline Outcome RunTool(const std::string& tool, const std::string& arguments, const std::string& outputTo = "") {
  static int runs = 0;
  const std::string base = TempPath("run" + std::to_string(++runs));
  const std::string command = "cd '" VESPRA_SOURCE_DIR "' && '" + ToolPath(tool) + "' " + arguments + " >'" +
                              (outputTo.empty() ? base + ".out" : outputTo) + "' 2>'" + base + ".err'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
}

inline std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  return parts;
}

// The agenda's days of each event in the months given, by its description ("1994-09-06").
inline std::map<std::string, std::set<std::string>> AgendaDays(const std::string& path, const std::string& months) {
  const Outcome tsv = RunTool("agenda", "'" + path + "' " + months + " --format tsv");
  EXPECT_EQ(tsv.exitCode, 0) << tsv.err;
  std::map<std::string, std::set<std::string>> days;
  const std::vector<std::string> lines = Split(tsv.out, '\n');
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i], '\t');
    if (f.size() == 10) days[f[3]].insert(f[0]);
  }
  return days;
}

// JSON as RFC 8259 has it; a value that does not parse leaves ok false.
struct Json {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  std::string text;  // a string's UTF-8, a number's digits
  std::vector<Json> items;
  std::map<std::string, Json> fields;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}
  bool Parse(Json& value) {
    ok_ = true;
    value = Value();
    Blanks();
    return ok_ && at_ == s_.size();
  }

 private:
  void Blanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
  }
  bool Take(char c) {
    Blanks();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  void Fail() { ok_ = false; at_ = s_.size(); }
  static void Utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) { out += char(cp); }
    else if (cp < 0x800) { out += char(0xC0 | cp >> 6); out += char(0x80 | (cp & 63)); }
    else { out += char(0xE0 | cp >> 12); out += char(0x80 | (cp >> 6 & 63)); out += char(0x80 | (cp & 63)); }
  }
  std::string String() {
    std::string out;
    while (at_ < s_.size() && s_[at_] != '"') {
      const unsigned char c = s_[at_++];
      if (c < 0x20) return Fail(), out;  // raw control characters are not JSON
      if (c != '\\') { out += char(c); continue; }
      if (at_ >= s_.size()) return Fail(), out;
      const char e = s_[at_++];
      const std::string simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      if (const size_t i = simple.find(e); i != std::string::npos) { out += meant[i]; continue; }
      if (e != 'u' || at_ + 4 > s_.size()) return Fail(), out;
      Utf8(out, std::stoul(std::string(s_.substr(at_, 4)), nullptr, 16));
      at_ += 4;
    }
    if (at_ >= s_.size()) return Fail(), out;
    ++at_;
    return out;
  }
  Json Value() {
    Json v;
    Blanks();
    if (at_ >= s_.size()) return Fail(), v;
    const char c = s_[at_];
    if (c == '"') { ++at_; v.kind = Json::kString; v.text = String(); }
    else if (c == '[') {
      ++at_; v.kind = Json::kArray;
      if (Take(']')) return v;
      do v.items.push_back(Value()); while (ok_ && Take(','));
      if (!Take(']')) Fail();
    } else if (c == '{') {
      ++at_; v.kind = Json::kObject;
      if (Take('}')) return v;
      do {
        if (!Take('"')) return Fail(), v;
        const std::string key = String();
        if (!Take(':')) return Fail(), v;
        v.fields[key] = Value();
      } while (ok_ && Take(','));
      if (!Take('}')) Fail();
    } else if (s_.substr(at_, 4) == "null") { at_ += 4; }
    else if (s_.substr(at_, 4) == "true" || s_.substr(at_, 5) == "false") { v.kind = Json::kBool; at_ += s_[at_] == 't' ? 4 : 5; }
    else if (c == '-' || (c >= '0' && c <= '9')) {
      v.kind = Json::kNumber;
      while (at_ < s_.size() && std::string_view("-+.eE0123456789").find(s_[at_]) != std::string_view::npos) v.text += s_[at_++];
    } else {
      Fail();
    }
    return v;
  }
  std::string_view s_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace tooltest
