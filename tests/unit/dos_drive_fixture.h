// A fresh temporary directory per test, mapped as drive C:, with the DOS view set up on it; and
// the same with a tree of mixed-case host names in it.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/host_directory_linux.h"
#include "platform/linux/environment_linux.h"  // tests that set the environment block
#include "support/str.h"

class DosDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/morbel-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root, ignored);
  }

  // Maps drive C: (and optionally more) and sets the current directory, relative to root.
  void mapDrives(const std::string& workingDirectory,
                 std::vector<std::pair<char, std::string>> extra = {}) {
    platform::common::DriveRoots roots;
    roots.set(2, root);
    for (auto& [letter, dir] : extra) roots.set(static_cast<size_t>(letter - 'A'), root + "/" + dir);
    platform::common::ViewProblem problem;
    ASSERT_TRUE(platform::linux_host::setUpDosView(roots, (root + "/" + workingDirectory).c_str(), problem))
        << problem.c_str();
  }

  void makeDirectory(const std::string& relative) {
    std::filesystem::create_directories(root + "/" + relative);
  }
  void writeFile(const std::string& relative, const std::string& bytes) {
    std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& relative) {
    std::ifstream in(root + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void makeReadOnly(const std::string& relative) { chmod((root + "/" + relative).c_str(), 0444); }

  static std::string s(const morbel::Str& v) {
    return std::string(reinterpret_cast<const char*>(v.chars), v.length);
  }
  static morbel::Str str(const std::string& v) { return morbel::Str::fromBytes(v.data(), v.size()); }

  std::string root;
};

// A fresh directory with mixed-case names, removed after the test:
//   Mail/Draft-2026.txt  Mail/Draft-2027.txt  Mail/msgtmp  Mail/Notes  Mail/NoTes  Mail/nOTES
//   Long Directory/file  link -> Mail
class DosViewTree : public DosDriveTest {
 protected:
  void SetUp() override {
    DosDriveTest::SetUp();
    for (const char* file : {"Mail/Draft-2026.txt", "Mail/Draft-2027.txt", "Mail/msgtmp",
                             "Mail/Notes", "Mail/NoTes", "Mail/nOTES", "Long Directory/file"}) {
      make(file);
    }
    std::filesystem::create_directory_symlink(root + "/Mail", root + "/link");
  }
  void make(const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + relative).parent_path());
    std::ofstream(root + "/" + relative) << relative;
  }

  // The view with the given drives (letter, directory below root) and working directory.
  void view(std::vector<std::pair<char, std::string>> drives, const std::string& cwd) {
    platform::common::DriveRoots roots;
    for (const auto& [letter, directory] : drives)
      roots.set(static_cast<size_t>(letter - 'A'), root + directory);
    platform::common::ViewProblem problem;
    ASSERT_TRUE(platform::linux_host::setUpDosView(roots, (root + cwd).c_str(), problem)) << problem.c_str();
  }
};
