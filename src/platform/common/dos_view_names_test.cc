// The DOS names of a directory whose host keeps 8.3 names of its own for some entries: those
// keep them, and the view's aliases of the others are numbered around them.
#include "platform/common/dos_view_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::common::DosView;
using platform::common::EntryInfo;

// One directory, "/d", of entries with the host's own 8.3 names where given ("" for none).
class OwnNamesDirectory final : public platform::common::HostDirectory {
 public:
  std::map<std::string, std::string> entries;

  uint16_t list(const std::string& directory, std::vector<std::string>& names) override {
    std::vector<std::string> own;
    return listWithOwnNames(directory, names, own);
  }
  uint16_t listWithOwnNames(const std::string& directory, std::vector<std::string>& names,
                            std::vector<std::string>& own) override {
    names.clear();
    own.clear();
    if (directory != "/d") return 3;
    for (const auto& [name, ownName] : entries) {
      names.push_back(name);
      own.push_back(ownName);
    }
    return 0;
  }
  bool ownName(const std::string& path, std::string& name) override {
    const auto found = entries.find(path.substr(3));
    if (path.compare(0, 3, "/d/") != 0 || found == entries.end() || found->second.empty()) return false;
    name = found->second;
    return true;
  }
  uint16_t look(const std::string&, EntryInfo&) override { return 2; }
  uint16_t canonical(const std::string& path, std::string& resolved) override {
    resolved = path;
    return 0;
  }
  uint16_t workingDirectory(std::string& path) override {
    path = "/d";
    return 0;
  }
  uint16_t lookByOpening(const std::string&, int, EntryInfo&, intptr_t&, int&) override { return 2; }
  void close(intptr_t) override {}
};

TEST(DosViewNames, AliasesAreNumberedAroundTheHostsOwnNames) {
  OwnNamesDirectory directory;
  directory.entries = {
      {"alpha long one.txt", ""},
      {"alpha long two.txt", "ALPHAL~1.TXT"},  // the host's: taken before any alias
      {"alpha long zed.txt", ""},
      {"beta.txt", "BETA.TXT"},
      {"ALPHAL~3.TXT", ""},  // an 8.3 name, which no alias may take either
      {"beta long.txt", ""},
  };
  const std::map<std::string, std::string> expected = {
      {"alpha long one.txt", "ALPHAL~2.TXT"}, {"alpha long two.txt", "ALPHAL~1.TXT"},
      {"alpha long zed.txt", "ALPHAL~4.TXT"}, {"beta.txt", "BETA.TXT"},
      {"ALPHAL~3.TXT", "ALPHAL~3.TXT"},       {"beta long.txt", "BETALO~1.TXT"},
  };
  // Asked before the directory is listed (the host's own name alone) and after.
  for (const bool listedFirst : {false, true}) {
    DosView view;
    view.host = &directory;
    if (listedFirst) platform::common::tableOf(view, "/d");
    for (const auto& [name, dos] : expected) {
      EXPECT_EQ(platform::common::dosNameOf(view, "/d", name), dos) << name;
    }
    // Each alias, the host's own included, reaches its entry in any case.
    for (const auto& [name, dos] : expected) {
      if (dos.find('~') == std::string::npos || dos == name) continue;
      std::string found;
      std::string lower = dos;
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
      EXPECT_TRUE(platform::common::aliasEntry(platform::common::tableOf(view, "/d"), lower, found));
      EXPECT_EQ(found, name) << dos;
    }
    // A name the run makes there gets a name that no entry has, the host's own included.
    EXPECT_EQ(platform::common::dosNameOf(view, "/d", "alpha long new.txt"), "ALPHAL~5.TXT");
  }
}

}  // namespace
