#pragma once
// Files that are no plain text file, or far too large to be one, for the tests of every
// reader: each must answer at once with its refusal.

#include <string>
#include <vector>

namespace harness {

struct SpecialFile {
  const char* what;
  enum Kind { kFifo, kZeroLink, kFolder, kSocket, kManyLines, kOneLongLine } kind;
};
// A FIFO, a link to /dev/zero, a folder, a socket, and two 20 MB files: one of valid event
// lines, one of a single line.
const std::vector<SpecialFile>& SpecialFiles();
// Makes the special file at the host path (nothing may be there yet).
void MakeSpecialFile(const SpecialFile& file, const std::string& hostPath);

}  // namespace harness
