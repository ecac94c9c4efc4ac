// The time zone file reader against the C library, which reads the same files: for every zone
// of the installed time zone database at moments over two centuries and every few hours of the
// years around now, and for files made here that hold what the database's files may hold.
#include "platform/common/time_zone.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::common::zoneOffset;

namespace {

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The C library's offset from UTC at a moment, by the zone it uses.
long libraryOffset(time_t moment) {
  tm local{};
  localtime_r(&moment, &local);
  return local.tm_gmtoff;
}

// Uses the zone file at path for the C library while it lives; TZ as it was afterwards.
class LibraryZone {
 public:
  explicit LibraryZone(const std::string& path) {
    const char* before = getenv("TZ");
    hadTz_ = before != nullptr;
    if (hadTz_) saved_ = before;
    setenv("TZ", (":" + path).c_str(), 1);
    tzset();
  }
  ~LibraryZone() {
    if (hadTz_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  LibraryZone(const LibraryZone&) = delete;
  LibraryZone& operator=(const LibraryZone&) = delete;

 private:
  bool hadTz_ = false;
  std::string saved_;
};

// Where the reader gives an offset, it is the C library's. Returns how many moments it took.
size_t expectLibraryOffsets(const std::string& path, const std::vector<int64_t>& moments) {
  const std::vector<uint8_t> file = bytesOf(path);
  const LibraryZone zone(path);
  size_t taken = 0;
  for (const int64_t moment : moments) {
    int32_t offset = 0;
    if (!zoneOffset(file.data(), file.size(), moment, offset)) continue;
    ++taken;
    EXPECT_EQ(offset, libraryOffset(static_cast<time_t>(moment))) << path << " " << moment;
  }
  return taken;
}

// ---- Files made here -------------------------------------------------------------------------

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put64(std::vector<uint8_t>& out, int64_t value) {
  put32(out, static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
  put32(out, static_cast<uint32_t>(value));
}

struct Type {
  int32_t offset;
  bool summer;
  std::string name;
};

struct Zone {
  std::vector<int64_t> changes;
  std::vector<uint8_t> typeOfChange;
  std::vector<Type> types;
  uint32_t leapSeconds = 0;
  char version = '2';   // 0: a file of version 1, 32-bit times only
  std::string rule;     // the footer of version 2 on
};

void putBlock(std::vector<uint8_t>& out, const Zone& zone, bool wide, char version) {
  std::string names;
  for (const Type& type : zone.types) names += type.name + '\0';
  out.insert(out.end(), {'T', 'Z', 'i', 'f', static_cast<uint8_t>(version)});
  out.insert(out.end(), 15, 0);
  for (size_t count : {zone.types.size(), zone.types.size(), size_t{zone.leapSeconds},
                       zone.changes.size(), zone.types.size(), names.size()})
    put32(out, static_cast<uint32_t>(count));
  for (const int64_t change : zone.changes) {
    if (wide) {
      put64(out, change);
    } else {
      put32(out, static_cast<uint32_t>(static_cast<int32_t>(change)));
    }
  }
  out.insert(out.end(), zone.typeOfChange.begin(), zone.typeOfChange.end());
  size_t nameAt = 0;
  for (const Type& type : zone.types) {
    put32(out, static_cast<uint32_t>(type.offset));
    out.push_back(type.summer ? 1 : 0);
    out.push_back(static_cast<uint8_t>(nameAt));
    nameAt += type.name.size() + 1;
  }
  out.insert(out.end(), names.begin(), names.end());
  for (uint32_t i = 0; i < zone.leapSeconds; ++i) {
    if (wide) {
      put64(out, 78796800 + i * 31536000LL);
    } else {
      put32(out, static_cast<uint32_t>(78796800 + i * 31536000LL));
    }
    put32(out, i + 1);
  }
  out.insert(out.end(), 2 * zone.types.size(), 0);  // standard/wall and UT/local indicators
}

std::vector<uint8_t> fileOf(const Zone& zone) {
  std::vector<uint8_t> out;
  putBlock(out, zone, false, zone.version);
  if (zone.version != 0) {
    putBlock(out, zone, true, zone.version);
    out.push_back('\n');
    out.insert(out.end(), zone.rule.begin(), zone.rule.end());
    out.push_back('\n');
  }
  return out;
}

class ZoneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/morbel-zone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string write(const std::vector<uint8_t>& bytes) {
    const std::string path = directory_ + "/zone" + std::to_string(++written_);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  std::string directory_;
  int written_ = 0;
};

// Central Europe with summer time in 2001 and 2002, changes at 01:00 UTC.
Zone centralEurope(const std::string& rule) {
  Zone zone;
  zone.types = {{3600, false, "CET"}, {7200, true, "CEST"}};
  zone.changes = {985482000, 1004230800, 1017536400, 1035680400};
  zone.typeOfChange = {1, 0, 1, 0};
  zone.rule = rule;
  return zone;
}

}  // namespace

TEST_F(ZoneFiles, TheReaderGivesTheLibrarysOffsetsAroundEveryChange) {
  const struct {
    const char* what;
    Zone zone;
    bool takesLaterTimes;  // after the last change
  } cases[] = {
      {"rule with summer time", centralEurope("CET-1CEST,M3.5.0,M10.5.0/3"), false},
      {"rule of standard time", centralEurope("CET-1"), true},
      {"rule in angle brackets", centralEurope("<+0530>-5:30"), true},
      {"rule with seconds", centralEurope("<-0044>0:44:30"), true},
      {"no rule", centralEurope(""), false},
      {"version 1", [] {
         Zone zone = centralEurope("");
         zone.version = 0;
         return zone;
       }(), false},
      {"version 3", [] {
         Zone zone = centralEurope("CET-1");
         zone.version = '3';
         return zone;
       }(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = fileOf(c.zone);
    const std::string path = write(file);
    std::vector<int64_t> moments;
    for (const int64_t change : c.zone.changes) {
      for (const int64_t near : {-3601, -1, 0, 1, 3600}) moments.push_back(change + near);
    }
    const int64_t last = c.zone.changes.back();
    const size_t taken = expectLibraryOffsets(path, moments);
    // Every moment from the first change on, up to the last one; the later ones by the rule.
    EXPECT_EQ(taken, moments.size() - 2 - (c.takesLaterTimes ? 0 : 3));
    int32_t offset = 0;
    EXPECT_EQ(zoneOffset(file.data(), file.size(), last + 86400 * 365, offset),
              c.takesLaterTimes);
    EXPECT_FALSE(zoneOffset(file.data(), file.size(), c.zone.changes.front() - 1, offset));
  }
}

TEST_F(ZoneFiles, FilesTheReaderLeavesToTheLibrary) {
  Zone leap = centralEurope("CET-1");
  leap.leapSeconds = 2;
  Zone untyped = centralEurope("CET-1");
  untyped.types.clear();
  untyped.typeOfChange = {0, 0, 0, 0};
  Zone badType = centralEurope("CET-1");
  badType.typeOfChange = {1, 0, 2, 0};
  Zone twoTypesNoChange;
  twoTypesNoChange.types = {{3600, false, "CET"}, {7200, true, "CEST"}};
  twoTypesNoChange.version = 0;
  const int64_t moment = 1010000000;  // between the second and the third change
  for (const Zone& zone : {leap, untyped, twoTypesNoChange}) {
    const std::vector<uint8_t> file = fileOf(zone);
    int32_t offset = 0;
    EXPECT_FALSE(zoneOffset(file.data(), file.size(), moment, offset));
  }
  // A type index past the types: the moments that reach it are left, the others taken.
  const std::vector<uint8_t> file = fileOf(badType);
  int32_t offset = 0;
  EXPECT_TRUE(zoneOffset(file.data(), file.size(), moment, offset));
  EXPECT_FALSE(zoneOffset(file.data(), file.size(), 1017536400, offset));

  // A file that came short is taken only where the part there decides: a moment between the
  // changes once the changes are all there, a later one with the whole rule. A file with a
  // byte of its magic changed is not taken.
  const std::string rule = "CET-1";
  const std::vector<uint8_t> whole = fileOf(centralEurope(rule));
  const size_t changesEnd = whole.size() - rule.size() - 2;
  const int64_t later = 1100000000;
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(zoneOffset(whole.data(), size, later, offset)) << size;
    EXPECT_EQ(zoneOffset(whole.data(), size, moment, offset), size >= changesEnd) << size;
  }
  std::vector<uint8_t> other = whole;
  other[2] = 'X';
  EXPECT_FALSE(zoneOffset(other.data(), other.size(), moment, offset));
  EXPECT_TRUE(zoneOffset(whole.data(), whole.size(), later, offset));
  EXPECT_EQ(offset, 3600);
}

// Every zone of the installed database: where the reader gives an offset it is the C
// library's, and the zones of the examples are taken now.
TEST(ZoneDatabase, TheReaderAgreesWithTheLibraryOnEveryZone) {
  const std::string database = "/usr/share/zoneinfo";
  if (!fs::is_directory(database)) GTEST_SKIP() << "no time zone database installed";
  const int64_t now = static_cast<int64_t>(time(nullptr));
  std::vector<int64_t> moments;
  for (int64_t moment = -2208988800; moment < 4102444800; moment += 97 * 86400 + 12345)
    moments.push_back(moment);  // 1900 to 2100
  for (int64_t moment = now - 2 * 365 * 86400; moment < now + 2 * 365 * 86400; moment += 6 * 3600)
    moments.push_back(moment);
  size_t zones = 0;
  for (const auto& entry : fs::recursive_directory_iterator(database)) {
    if (!entry.is_regular_file() || entry.path().string().find("/right/") != std::string::npos)
      continue;
    const std::vector<uint8_t> file = bytesOf(entry.path());
    if (file.size() < 4 || file[0] != 'T' || file[1] != 'Z' || file[2] != 'i' || file[3] != 'f')
      continue;
    ++zones;
    expectLibraryOffsets(entry.path(), moments);
  }
  EXPECT_GT(zones, 300u);
  for (const char* name : {"Etc/UTC", "UTC", "Europe/Berlin", "America/New_York",
                           "Asia/Kolkata", "Asia/Kathmandu", "Australia/Lord_Howe"}) {
    const std::string path = database + "/" + name;
    if (!fs::exists(path)) continue;
    EXPECT_EQ(expectLibraryOffsets(path, {now}), 1u) << name;
  }
}
