// The advisory lock on a data file: who is refused it, and where it stands after a safe save;
// and the stamp that tells a save whether anything wrote the file since it was read.

#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "harness/headless_run.h"
#include "platform/dos_files.h"

using namespace platform;

namespace {

// Whether some open holds a lock on the file the descriptor names, asked the way the kernel
// answers any other open, without taking anything.
bool Locked(int fd) {
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

bool LockedAt(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  const bool locked = fd >= 0 && Locked(fd);
  if (fd >= 0) close(fd);
  return locked;
}

}  // namespace

TEST(FileLock, AnotherOpenIsRefusedUntilTheHolderLetsGo) {
  harness::Headless run;
  run.WriteFile("DIARY.EVT", "old\r\n");
  const std::string path = run.DataDir() + "/DIARY.EVT";
  FileLock holder, other;
  ASSERT_EQ(holder.Take(path), kDosOk);
  EXPECT_TRUE(holder.Held());
  EXPECT_EQ(other.Take(path), kDosSharingViolation);  // the same process, another open
  EXPECT_FALSE(other.Held());
  EXPECT_TRUE(LockedAt(path)) << "closing a second descriptor of the file keeps the lock";

  FileLock moved = std::move(holder);
  EXPECT_EQ(other.Take(path), kDosSharingViolation) << "a moved lock is still held";
  moved.Release();
  EXPECT_EQ(other.Take(path), kDosOk);
  EXPECT_EQ(moved.Take(path), kDosSharingViolation) << "and the other one now keeps it off";
}

TEST(FileLock, AToolInAProcessOfItsOwnIsRefusedToo) {
  harness::Headless run;
  run.WriteFile("DIARY.EVT", "old\r\n");
  const std::string path = run.DataDir() + "/DIARY.EVT";
  FileLock program;
  ASSERT_EQ(program.Take(path), kDosOk);
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "let go");
    if (!held) program.Release();
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
      FileLock own;
      _exit(own.Take(path));
    }
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    EXPECT_EQ(WEXITSTATUS(status), held ? kDosSharingViolation : kDosOk);
  }
}

TEST(FileLock, WhatCannotBeHeld) {
  harness::Headless run;
  std::filesystem::create_directories(run.DataDir() + "/FOLDER.EVT");
  ASSERT_EQ(mkfifo((run.DataDir() + "/PIPE.EVT").c_str(), 0600), 0);
  struct Case { const char* name; int result; };
  const Case cases[] = {
      {"NOWHERE.EVT", kDosFileNotFound},
      {"FOLDER.EVT", kDosAccessDenied},
      {"PIPE.EVT", kDosAccessDenied},  // refused at once, never waited on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileLock lock;
    EXPECT_EQ(lock.Take(run.DataDir() + "/" + c.name), c.result);
    EXPECT_FALSE(lock.Held());
  }
}

TEST(FileLock, ASaveHandsTheLockOnToTheNewFile) {
  struct Case {
    const char* what;
    bool handOn;       // the save is given the lock
    bool abandoned;    // the save does not take place
    bool newFileHeld;  // what the name gives after the save is locked
  };
  const Case cases[] = {
      {"handed on", true, false, true},
      {"not given to the save", false, false, false},
      {"abandoned", true, true, true},  // the old file is still the one under the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Headless run;
    run.WriteFile("DIARY.EVT", "old\r\n");
    const std::string path = run.DataDir() + "/DIARY.EVT";
    const int oldFile = open(path.c_str(), O_RDONLY);
    FileLock lock;
    ASSERT_EQ(lock.Take(path), kDosOk);
    TextFileWriter file;
    ASSERT_EQ(file.Create("DIARY.EVT"), kDosOk);
    ASSERT_EQ(file.WriteLine("new"), kDosOk);
    if (c.abandoned) file.Abandon();
    (void)file.Close(c.handOn ? &lock : nullptr);
    EXPECT_EQ(run.ReadFile("DIARY.EVT"), c.abandoned ? "old\r\n" : "new\r\n");
    EXPECT_EQ(LockedAt(path), c.newFileHeld);
    EXPECT_EQ(Locked(oldFile), c.abandoned || !c.handOn) << "the old file is let go once it is replaced";
    FileLock other;
    EXPECT_EQ(other.Take(path), c.newFileHeld ? kDosSharingViolation : kDosOk);
    close(oldFile);
  }
}

TEST(FileStamp, TellsOtherBytesFromTheSameBytesWrittenAgain) {
  harness::Headless run;
  const std::string path = run.DataDir() + "/DIARY.EVT";
  const std::string loaded = "1 2026  1  2\r\n2 2026  1  3\r\n\x1A" "after the end\r\n";
  struct Case {
    const char* what;
    std::string now;
    bool sameStamp;
  };
  const Case cases[] = {
      {"the same bytes, in a new file", loaded, true},
      {"one byte changed, the length kept", "1 2026  1  2\r\n2 2026  1  4\r\n\x1A" "after the end\r\n", false},
      {"a change after the Ctrl+Z", "1 2026  1  2\r\n2 2026  1  3\r\n\x1A" "after the End\r\n", false},
      {"a line added", loaded + "more\r\n", false},
      {"emptied", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.WriteFile("DIARY.EVT", loaded);
    std::vector<std::string> lines;
    FileStamp read;
    ASSERT_EQ(ReadHostTextLines(path, lines, TextKind::kEvents, &read), kDosOk);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 2026  1  2", "2 2026  1  3"}));
    EXPECT_EQ(read.size, static_cast<int64_t>(loaded.size())) << "every byte, the Ctrl+Z's tail too";
    FileStamp again;
    ASSERT_EQ(StampHostFile(path, again), kDosOk);
    EXPECT_EQ(again, read);

    std::filesystem::remove(path);
    run.WriteFile("DIARY.EVT", c.now);
    FileStamp now;
    ASSERT_EQ(StampHostFile(path, now), kDosOk);
    EXPECT_EQ(now == read, c.sameStamp);
  }
  FileStamp none;
  EXPECT_EQ(StampHostFile(run.DataDir() + "/NOWHERE.EVT", none), kDosFileNotFound);
}

TEST(FileStamp, ReadsPastTheBoundOfTheKind) {
  harness::Headless run;
  const std::string path = run.DataDir() + "/BIG.EVT";
  const int64_t bound = TextBound(TextKind::kEvents);
  std::string big(static_cast<size_t>(bound) + 10, 'x');
  run.WriteFile("BIG.EVT", big);
  std::vector<std::string> lines;
  FileStamp read;
  EXPECT_EQ(ReadHostTextLines(path, lines, TextKind::kEvents, &read), kDosInvalidData);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(static_cast<int64_t>(lines[0].size()), bound);
  EXPECT_EQ(read.size, bound + 10);
  big.back() = 'y';  // beyond what the lines hold, and still a change
  run.WriteFile("BIG.EVT", big);
  FileStamp now;
  ASSERT_EQ(StampHostFile(path, now), kDosOk);
  EXPECT_NE(now, read);
}
