// The DOS names of host entries. See dos_view_names.h and docs/dos-view.md.
//
// Aliases are numbered among the entries of a directory, so an entry that another program adds
// beside them (a mail client's temporary directory in /tmp) can shift them: MORBEL~5 would then
// stand for a different directory than the one the run showed under that name. A DOS name must
// mean the same host entry for the whole run, so each directory is listed once, when its DOS
// names are first needed, and its table is kept until the run ends. What the run names or
// creates there later joins the table under a DOS name that no entry of it has; the entries
// listed keep theirs.
#include "platform/common/dos_view_names.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/common/ascii_case.h"
#include "platform/common/short_names.h"

namespace platform::common {

// The path is made at its full length at once: a copy and then the appends would allocate two
// or three times for any path longer than a short string holds.
std::string joinHost(const std::string& directory, std::string_view name) {
  std::string path;
  path.reserve(directory.size() + 1 + name.size());
  path += directory;
  path += '/';
  path += name;
  return path;
}

void appendHost(std::string& directory, std::string_view name) {
  directory.reserve(directory.size() + 1 + name.size());
  directory += '/';
  directory += name;
}

std::string directoryPath(const std::string& directory) {
  return directory.empty() ? std::string("/") : directory;
}

std::vector<std::string> hostComponents(std::string_view path) {
  std::vector<std::string> components;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

namespace {

HostName asHostName(const std::string& name) { return {name.data(), name.size()}; }

DirectoryTable* findTable(DosView& view, const std::string& directory) {
  for (DirectoryTable& table : view.tables) {
    if (table.directory == directory) return &table;
  }
  return nullptr;
}

// The DOS names of a directory's entries where the host keeps 8.3 names of its own: each entry
// goes into the rules under its own name where it has one, which it then keeps, so that the
// aliases of the others are numbered around those names and never take one of them.
std::vector<std::string> dosNamesWithOwn(const std::vector<std::string>& host,
                                         const std::vector<std::string>& own) {
  auto seen = [&](size_t i) -> const std::string& { return own[i].empty() ? host[i] : own[i]; };
  std::vector<size_t> order(host.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seen(a) < seen(b); });
  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  for (const size_t i : order) sorted.push_back(seen(i));
  std::vector<std::string> named = dosNamesOf(sorted);
  std::vector<std::string> dos(host.size());
  for (size_t k = 0; k < order.size(); ++k) dos[order[k]] = std::move(named[k]);
  return dos;
}

// The DOS names of a table's entries, in the order of its host names.
const std::vector<std::string>& dosNamesIn(DirectoryTable& table) {
  if (!table.named) {
    table.dos = table.own.empty() ? dosNamesOf(table.host) : dosNamesWithOwn(table.host, table.own);
    table.named = true;
  }
  return table.dos;
}

// An entry whose DOS name is its 8.3 name upper-cased: one that no case variant before it in
// byte order holds already (see dosNamesOf). Telling it needs no other DOS name.
bool keepsItsShortName(const DirectoryTable& table, size_t index) {
  if (!table.own.empty() && !table.own[index].empty()) return false;
  const std::string& name = table.host[index];
  if (!isShortName(asHostName(name))) return false;
  for (size_t i = 0; i < index; ++i) {
    if (equalsIgnoringCase(table.host[i], name)) return false;
  }
  return true;
}

// Adds a host name to a table under a DOS name that none of its entries has: its own 8.3 name
// when that is free, else the first free alias of its kind. The DOS names of the table stand
// in for their entries, so that every one of them counts as taken.
size_t addToTable(DirectoryTable& table, const std::string& name) {
  std::vector<std::string> names = dosNamesIn(table);
  std::sort(names.begin(), names.end());
  const auto at = std::upper_bound(names.begin(), names.end(), name);
  const size_t index = static_cast<size_t>(at - names.begin());
  names.insert(at, name);
  std::string dos = dosNamesOf(names)[index];
  const auto place = std::lower_bound(table.host.begin(), table.host.end(), name);
  const size_t entry = static_cast<size_t>(place - table.host.begin());
  table.host.insert(place, name);
  if (!table.own.empty())
    table.own.insert(table.own.begin() + static_cast<std::ptrdiff_t>(entry), std::string());
  table.dos.insert(table.dos.begin() + static_cast<std::ptrdiff_t>(entry), std::move(dos));
  return entry;
}

// The index of a host name in a table; the table's size when it holds none.
size_t entryIndex(const DirectoryTable& table, const std::string& name) {
  const auto at = std::lower_bound(table.host.begin(), table.host.end(), name);
  return at != table.host.end() && *at == name ? static_cast<size_t>(at - table.host.begin())
                                               : table.host.size();
}

}  // namespace

std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames) {
  std::vector<HostName> names;
  names.reserve(sortedHostNames.size());
  for (const std::string& name : sortedHostNames) names.push_back(asHostName(name));
  std::vector<DosName> dosNames(names.size());
  std::vector<uint32_t> workspace(dosNamesWorkspace(names.size()));
  common::dosNamesOf(names.data(), names.size(), dosNames.data(), workspace.data());
  std::vector<std::string> result;
  result.reserve(dosNames.size());
  for (const DosName& name : dosNames) result.emplace_back(name.text);
  return result;
}

// A directory that cannot be listed gets a table that holds only what the run adds; listCode
// keeps the host's answer.
DirectoryTable& tableOf(DosView& view, const std::string& directory, const std::string* newName) {
  if (DirectoryTable* table = findTable(view, directory)) return *table;
  DirectoryTable& table = view.tables.emplace_back();
  table.directory = directory;
  table.listCode = view.host->listWithOwnNames(directoryPath(directory), table.host, table.own);
  if (table.listCode != 0 || table.own.size() != table.host.size()) table.own.clear();
  if (table.listCode != 0) table.host.clear();
  if (newName != nullptr) {
    auto at = std::lower_bound(table.host.begin(), table.host.end(), *newName);
    if (at == table.host.end() || *at != *newName) {
      if (!table.own.empty())
        table.own.insert(table.own.begin() + (at - table.host.begin()), std::string());
      table.host.insert(at, *newName);
    }
  }
  return table;
}

// An upper-case 8.3 name comes first of its case variants in byte order and so keeps its name,
// and an entry keeps the host's own 8.3 name: the directory need not be listed for either,
// unless it has been already.
std::string dosNameOf(DosView& view, const std::string& hostDirectory, const std::string& name) {
  DirectoryTable* table = findTable(view, hostDirectory);
  if (table == nullptr) {
    if (isShortName(asHostName(name)) && upperAscii(name) == name) return name;
    if (std::string own; view.host->ownName(joinHost(hostDirectory, name), own)) return own;
    table = &tableOf(view, hostDirectory, &name);
  }
  size_t index = entryIndex(*table, name);
  if (index == table->host.size()) {
    index = addToTable(*table, name);
  } else if (!table->named && keepsItsShortName(*table, index)) {
    return upperAscii(name);
  }
  return dosNamesIn(*table)[index];
}

const std::string* boundName(const DosView& view, const std::string& directory,
                             const std::string& component) {
  for (const BoundName& name : view.names) {
    if (name.directory == directory && equalsIgnoringCase(name.dos, component)) return &name.host;
  }
  return nullptr;
}

// Case variants and aliases are looked up in the directory's table, so that they reach the
// entries they reached when the run first used the directory.
bool caseVariantEntry(const DirectoryTable& table, const std::string& component,
                      std::string& hostName) {
  for (const std::string& name : table.host) {
    if (equalsIgnoringCase(name, component)) {
      hostName = name;
      return true;
    }
  }
  return false;
}

bool aliasEntry(DirectoryTable& table, const std::string& component, std::string& hostName) {
  if (component.find('~') == std::string::npos) return false;  // every alias holds a '~'
  const std::vector<std::string>& dos = dosNamesIn(table);
  for (size_t i = 0; i < table.host.size(); ++i) {
    if (equalsIgnoringCase(dos[i], component)) {
      hostName = table.host[i];
      return true;
    }
  }
  return false;
}

}  // namespace platform::common
