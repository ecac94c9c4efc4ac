// The DOS names of a directory whose host keeps 8.3 names of its own for some entries: those
// keep them, and the view's aliases of the others are numbered around them.
#include "platform/common/dos_view_names.h"

#include <gtest/gtest.h>

#include <algorithm>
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

  uint16_t list(const char* directory, platform::common::Listing& listing) override {
    if (std::string(directory) != "/d") return 3;
    for (const auto& [name, ownName] : entries) listing.add(name, ownName);
    return 0;
  }
  bool ownName(const char* path, platform::common::OwnName& name) override {
    const std::string given = path;
    if (given.compare(0, 3, "/d/") != 0) return false;
    const auto found = entries.find(given.substr(3));
    if (found == entries.end() || found->second.empty()) return false;
    name = std::string_view(found->second);
    return true;
  }
  bool keepsOwnNames() override { return true; }
  uint16_t look(const char*, EntryInfo&) override { return 2; }
  uint16_t canonical(const char* path, platform::common::HostPath& resolved) override {
    resolved = path;
    return 0;
  }
  uint16_t workingDirectory(platform::common::HostPath& path) override {
    path = "/d";
    return 0;
  }
  uint16_t lookByOpening(const char*, int, EntryInfo&, intptr_t&, int&) override { return 2; }
  void close(intptr_t) override {}
  char* mapTableRoom(size_t& size) override {
    size = room.size();
    return room.data();
  }
  void unmapTableRoom(char*, size_t) override {}

  std::vector<char> room = std::vector<char>(1 << 16);
};

const std::map<std::string, std::string> ownNamesCase = {
    {"alpha long one.txt", ""},
    {"alpha long two.txt", "ALPHAL~1.TXT"},  // the host's: taken before any alias
    {"alpha long zed.txt", ""},
    {"beta.txt", "BETA.TXT"},
    {"ALPHAL~3.TXT", ""},  // an 8.3 name, which no alias may take either
    {"beta long.txt", ""},
};

std::string dosNameOf(DosView& view, const std::string& name) {
  platform::common::DosName dos;
  if (!platform::common::dosNameOf(view, "/d", name, dos)) return "(no room)";
  return dos.text;
}

TEST(DosViewNames, AliasesAreNumberedAroundTheHostsOwnNames) {
  OwnNamesDirectory directory;
  directory.entries = ownNamesCase;
  const std::map<std::string, std::string> expected = {
      {"alpha long one.txt", "ALPHAL~2.TXT"}, {"alpha long two.txt", "ALPHAL~1.TXT"},
      {"alpha long zed.txt", "ALPHAL~4.TXT"}, {"beta.txt", "BETA.TXT"},
      {"ALPHAL~3.TXT", "ALPHAL~3.TXT"},       {"beta long.txt", "BETALO~1.TXT"},
  };
  // Asked before the directory is listed (the host's own name alone) and after.
  for (const bool listedFirst : {false, true}) {
    DosView view;
    platform::common::clearDosView(view, directory);
    if (listedFirst) platform::common::tableOf(view, "/d");
    for (const auto& [name, dos] : expected) {
      EXPECT_EQ(dosNameOf(view, name), dos) << name;
    }
    // Each alias, the host's own included, reaches its entry in any case.
    for (const auto& [name, dos] : expected) {
      if (dos.find('~') == std::string::npos || dos == name) continue;
      std::string_view found;
      std::string lower = dos;
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
      EXPECT_EQ(platform::common::aliasEntry(view, *platform::common::tableOf(view, "/d"), lower, found), 0);
      EXPECT_EQ(found, name) << dos;
    }
    // A name the run makes there gets a name that no entry has, the host's own included.
    EXPECT_EQ(dosNameOf(view, "alpha long new.txt"), "ALPHAL~5.TXT");
  }
}

// A name asked for alone is worked out among the names that can bear on it; it must get what
// naming its whole directory gives it: bases whose aliases meet past ~9, 8.3 names that hold a
// '~' (in its group or in another's case), case variants, and names of other groups around.
TEST(DosViewNames, ANameAskedAloneGetsWhatTheWholeDirectoryGivesIt) {
  std::map<std::string, std::string> names;
  for (const char* name : {"morbe .txt", "morb e.txt", "mor be.txt", "mo rbe.txt", "m orbe.txt",
                           " morbe.txt", "morbe  .txt", "morb  e.txt", "mor  be.txt",
                           "mo  rbe.txt", "m  orbe.txt", "MORBE~11.TXT", "Morbel~3.txt", "TMP",
                           "Tmp", "tmp", "ZZZ~1", "alpha long.txt", "beta long.doc", "Mail",
                           "mail", ".profile", "morbel"})
    names[name] = "";
  for (int i = 1; i <= 12; ++i) names["morbel long " + std::to_string(i) + ".txt"] = "";
  OwnNamesDirectory whole;
  whole.entries = names;
  DosView named;
  platform::common::clearDosView(named, whole);
  std::string_view found;
  platform::common::aliasEntry(named, *platform::common::tableOf(named, "/d"), "NONE~1", found);
  for (const auto& entry : names) {
    const std::string& name = entry.first;
    OwnNamesDirectory alone;
    alone.entries = names;
    DosView view;
    platform::common::clearDosView(view, alone);
    EXPECT_EQ(dosNameOf(view, name), dosNameOf(named, name)) << name;
  }
  // The sixth of its basis, past the other basis's MORBE~10 and ~12 and the file MORBE~11.TXT.
  EXPECT_EQ(dosNameOf(named, "morbel long 6.txt"), "MORBE~13.TXT");
}

// The tables' rooms, however small, never give an entry a wrong name: a name that needs more
// room than is left is refused, the directory's own included. The view's first room and the
// host's are as small as each other, so that a table may fit either, or neither.
TEST(DosViewNames, ATableRoomTooSmallRefusesNamesNeverMisnamesThem) {
  const std::map<std::string, std::string> expected = {
      {"alpha long one.txt", "ALPHAL~2.TXT"}, {"alpha long two.txt", "ALPHAL~1.TXT"},
      {"alpha long zed.txt", "ALPHAL~4.TXT"}, {"beta.txt", "BETA.TXT"},
      {"ALPHAL~3.TXT", "ALPHAL~3.TXT"},       {"beta long.txt", "BETALO~1.TXT"},
  };
  bool refusedSome = false;
  for (size_t size = 0; size <= 4096; size += 8) {
    OwnNamesDirectory directory;
    directory.entries = ownNamesCase;
    directory.room.resize(size);
    DosView view;
    platform::common::clearDosView(view, directory);
    view.tableRoom.size = size;
    size_t named = 0;
    std::vector<std::pair<std::string, std::string>> asked(expected.begin(), expected.end());
    asked.emplace_back("alpha long new.txt", "ALPHAL~5.TXT");  // one the run makes there
    for (const auto& [name, dos] : asked) {
      const std::string got = dosNameOf(view, name);
      if (got == "(no room)") continue;
      EXPECT_EQ(got, dos) << name << " in a room of " << size;
      ++named;
    }
    refusedSome = refusedSome || named < asked.size();
    if (size == 4096) {
      EXPECT_EQ(named, asked.size());
    }
  }
  EXPECT_TRUE(refusedSome);
}

// A directory too large for the view's first room is listed and named in the host's room; what
// the first room holds already stays valid, and every entry keeps the name it has with no first
// room at all. Each alias reaches its own entry: no table lies across the two rooms.
TEST(DosViewNames, ATableThatOutgrowsTheFirstRoomNamesEveryEntryRight) {
  std::map<std::string, std::string> names;
  for (int i = 1; i <= 240; ++i) names["morbel long " + std::to_string(i) + ".txt"] = "";
  names["beta.txt"] = "BETA.TXT";
  OwnNamesDirectory reference;
  reference.entries = names;
  reference.room.resize(1 << 20);
  DosView first;
  platform::common::clearDosView(first, reference);
  first.tableRoom.size = 0;  // every table in the host's room
  std::map<std::string, std::string> expected;
  for (const auto& entry : names) expected[entry.first] = dosNameOf(first, entry.first);
  EXPECT_EQ(expected["morbel long 1.txt"], "MORBEL~1.TXT");
  EXPECT_EQ(expected["beta.txt"], "BETA.TXT");
  // Whole first room, or one that fills with the directory's listing, with its entries, or with
  // the naming; "/e" cannot be listed and takes a table in the first room ahead of "/d".
  for (const size_t firstSize : {size_t{64}, size_t{2048}, size_t{6000}, size_t{9000}, size_t{16 * 1024}}) {
    OwnNamesDirectory directory;
    directory.entries = names;
    directory.room.resize(1 << 20);
    DosView view;
    platform::common::clearDosView(view, directory);
    view.tableRoom.size = std::min(firstSize, sizeof view.firstTableRoom);
    platform::common::DosName made;
    ASSERT_TRUE(platform::common::dosNameOf(view, "/e", "a long new name.txt", made));
    EXPECT_STREQ(made.text, "ALONGN~1.TXT");
    for (const auto& [name, dos] : expected) {
      EXPECT_EQ(dosNameOf(view, name), dos) << name << " after a first room of " << firstSize;
    }
    platform::common::DirectoryTable* table = platform::common::tableOf(view, "/d");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count, names.size());
    for (const auto& [name, dos] : expected) {
      if (dos.find('~') == std::string::npos) continue;
      std::string_view found;
      EXPECT_EQ(platform::common::aliasEntry(view, *table, dos, found), 0) << dos;
      EXPECT_EQ(found, name) << dos << " after a first room of " << firstSize;
    }
    EXPECT_EQ(platform::common::tableOf(view, "/e")->entries[0].host, "a long new name.txt");
  }
}

}  // namespace
