// The 8.3 names of a directory's entries: which host names are valid 8.3 names, and how the
// others are aliased and numbered.
#include "platform/common/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::common::HostName;

HostName hostName(const std::string& name) { return {name.data(), name.size()}; }

std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames) {
  std::vector<HostName> names;
  for (const std::string& name : sortedHostNames) names.push_back(hostName(name));
  std::vector<platform::common::DosName> dosNames(names.size());
  std::vector<uint32_t> workspace(platform::common::dosNamesWorkspace(names.size()));
  platform::common::dosNamesOf(names.data(), names.size(), dosNames.data(), workspace.data());
  std::vector<std::string> result;
  for (const auto& name : dosNames) result.emplace_back(name.text);
  return result;
}

}  // namespace

TEST(ShortNames, ShortNameRule) {
  const struct {
    std::string name;
    bool isShort;
  } cases[] = {
      {"MSGTMP", true},
      {"msgtmp", true},
      {"Draft.txt", true},
      {"12345678.123", true},
      {"{}~!.@#$", true},
      {"a-b_'(d)", true},
      {"`^%&", true},
      {"", false},
      {"abcdefghi", false},
      {"a.abcd", false},
      {"a.", false},
      {".profile", false},
      {"a.b.c", false},
      {"a b", false},
      {"a+b", false},
      {"caf\xc3\xa9", false},
      {"semi;colon", false},
      {std::string("nul\0x", 5), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::common::isShortName(hostName(c.name)), c.isShort) << c.name;
  }
}

TEST(ShortNames, AliasesAreNumberedInByteOrderAmongCollidingNames) {
  std::vector<std::string> longNames;
  std::vector<std::string> longAliases;
  for (int i = 0; i < 10; ++i) {
    longNames.push_back("longname-0" + std::to_string(i));
    longAliases.push_back(i < 9 ? "LONGNA~" + std::to_string(i + 1) : "LONGN~10");
  }
  // Two stems that agree in five characters meet at ~10, where only five are kept: the second
  // in byte order takes the next free number.
  std::vector<std::string> twoStems = longNames;
  std::vector<std::string> twoStemAliases = longAliases;
  for (int i = 0; i < 10; ++i) {
    twoStems.push_back("longnb-0" + std::to_string(i));
    twoStemAliases.push_back(i < 9 ? "LONGNB~" + std::to_string(i + 1) : "LONGN~11");
  }
  const struct {
    std::vector<std::string> hostNames;  // sorted in byte order
    std::vector<std::string> dosNames;
  } cases[] = {
      {{}, {}},
      {{"Draft-2026.txt", "Draft-2027.txt"}, {"DRAFT-~1.TXT", "DRAFT-~2.TXT"}},
      {{"long file name.text"}, {"LONGFI~1.TEX"}},
      {{".profile", "msgtmp"}, {"PROFIL~1", "MSGTMP"}},
      {{". .", "..."}, {"_~1", "_~2"}},  // nothing left of the name
      {{"a+b,c;d=e[f]g.tar.gz"}, {"A_B_C_~1.GZ"}},
      {{"caf\xc3\xa9 menu.txt"}, {"CAF_ME~1.TXT"}},
      // Case variants: the first in byte order keeps the 8.3 name, the others are aliased,
      // also past an 8.3 name that an alias would take.
      {{"NoTes", "Notes", "notes.text"}, {"NOTES", "NOTES~1", "NOTES~1.TEX"}},
      {{"Draft.txt", "draft.txt"}, {"DRAFT.TXT", "DRAFT~1.TXT"}},
      {{"MAIL~1", "Mail", "mail"}, {"MAIL~1", "MAIL", "MAIL~2"}},
      {{"MSGTMP", "MsgTmp", "msgtmp"}, {"MSGTMP", "MSGTMP~1", "MSGTMP~2"}},
      // Different extensions do not collide.
      {{"report 1.txt", "report 2.doc"}, {"REPORT~1.TXT", "REPORT~1.DOC"}},
      // A number whose alias is another entry's 8.3 name is skipped.
      {{"DRAFT-~1.TXT", "Draft-2026.txt"}, {"DRAFT-~1.TXT", "DRAFT-~2.TXT"}},
      // From ~10 on, the number takes a character of the name.
      {longNames, longAliases},
      {twoStems, twoStemAliases},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dosNamesOf(c.hostNames), c.dosNames) << (c.hostNames.empty() ? "" : c.hostNames[0]);
  }
}

TEST(ShortNames, ALargeDirectoryGetsDistinctNamesNumberedOnward) {
  // 3000 names of one basis, with 8.3 names among them that a plain count would hit.
  std::vector<std::string> hostNames;
  for (int i = 0; i < 3000; ++i) hostNames.push_back("longname-" + std::to_string(10000 + i));
  for (const char* taken : {"LONGNA~5", "LONG~100", "LON~1500"}) hostNames.emplace_back(taken);
  std::sort(hostNames.begin(), hostNames.end());
  const std::vector<std::string> dosNames = dosNamesOf(hostNames);
  EXPECT_EQ(std::set<std::string>(dosNames.begin(), dosNames.end()).size(), dosNames.size());

  const struct {
    const char* hostName;
    const char* dosName;
  } cases[] = {
      {"longname-10000", "LONGNA~1"}, {"longname-10004", "LONGNA~6"},
      {"longname-10008", "LONGN~10"}, {"longname-10097", "LONGN~99"},
      {"longname-10098", "LONG~101"}, {"longname-11496", "LON~1499"},
      {"longname-11497", "LON~1501"}, {"longname-12999", "LON~3003"},
  };
  for (const auto& c : cases) {
    const auto at = std::lower_bound(hostNames.begin(), hostNames.end(), c.hostName);
    ASSERT_EQ(*at, c.hostName);
    EXPECT_EQ(dosNames[static_cast<size_t>(at - hostNames.begin())], c.dosName) << c.hostName;
  }
}
