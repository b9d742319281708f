// A port without a parallel printer prints through CUPS where an "lp" is installed: here a
// stand-in lp on PATH that keeps its arguments and the job it was given.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/cups_queue.h"
#include "platform/host/printer_port.h"

namespace {

using namespace platform::host;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// PATH holds only a folder with the stand-in lp (and the shell it runs on), for one test.
class CupsQueue : public testing::Test {
 protected:
  void SetUp() override {
    if (access("/dev/lp0", F_OK) == 0 || access("/dev/lp1", F_OK) == 0) GTEST_SKIP() << "this host has parallel printers";
    folder_ = testing::TempDir() + "cups_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ + "/lp") << "#!/bin/sh\necho \"$@\" > '" << folder_ << "/args'\n"
                                   << "for a; do last=$a; done\n/bin/cat \"$last\" > '" << folder_ << "/job'\n"
                                   << "exit ${FAKE_LP_EXIT:-0}\n";
    std::filesystem::permissions(folder_ + "/lp", std::filesystem::perms::owner_all);
    savedPath_ = std::getenv("PATH");
    setenv("PATH", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (!savedPath_.empty()) setenv("PATH", savedPath_.c_str(), 1);
    unsetenv("VESPRA_LPT2");
    unsetenv("FAKE_LP_EXIT");
  }
  std::string folder_, savedPath_;
};

TEST_F(CupsQueue, APortWithoutADeviceSpoolsAndHandsTheJobToItsQueue) {
  ASSERT_TRUE(CupsClientInstalled());
  EXPECT_EQ(ReadPrinterStatus(2), kPrinterSpooled);
  const std::string spool = ExistingPrinterDevice(2);
  EXPECT_EQ(spool, SpoolPath(2));
  EXPECT_EQ(Slurp(spool), "");
  std::ofstream(spool, std::ios::binary) << "\f    VESPRA\r\n";
  setenv("VESPRA_LPT2", "office", 1);
  EXPECT_TRUE(SubmitSpooledPrintout(2));
  EXPECT_EQ(Slurp(folder_ + "/args"), "-s -d office -- " + spool + "\n");
  EXPECT_EQ(Slurp(folder_ + "/job"), "\f    VESPRA\r\n");
  EXPECT_FALSE(std::filesystem::exists(spool));
  EXPECT_TRUE(SubmitSpooledPrintout(2));  // nothing spooled: nothing handed over
  // LPT1 without a queue named goes to the default queue
  (void)ExistingPrinterDevice(1);
  EXPECT_TRUE(SubmitSpooledPrintout(1));
  EXPECT_EQ(Slurp(folder_ + "/args"), "-s -- " + SpoolPath(1) + "\n");
}

TEST_F(CupsQueue, AQueueThatRefusesTheJobIsAFailure) {
  const std::string spool = ExistingPrinterDevice(3);
  ASSERT_FALSE(spool.empty());
  setenv("FAKE_LP_EXIT", "1", 1);
  EXPECT_FALSE(SubmitSpooledPrintout(3));
  EXPECT_FALSE(std::filesystem::exists(spool));
}

TEST_F(CupsQueue, WithoutAClientThePortIsAbsent) {
  setenv("PATH", (folder_ + "/nothing").c_str(), 1);
  EXPECT_FALSE(CupsClientInstalled());
  EXPECT_EQ(ReadPrinterStatus(1), kPrinterAbsent);
  EXPECT_EQ(ExistingPrinterDevice(1), "");
}

TEST(CupsCommand, TheQueueWhenOneIsNamed) {
  EXPECT_EQ(CupsCommand("", "/tmp/x.prn"), (std::vector<std::string>{"lp", "-s", "--", "/tmp/x.prn"}));
  EXPECT_EQ(CupsCommand("office", "/tmp/x.prn"),
            (std::vector<std::string>{"lp", "-s", "-d", "office", "--", "/tmp/x.prn"}));
}

}  // namespace
