// The DOS names of host entries. See dos_view_names.h and docs/dos-view.md.
//
// Aliases are numbered among the entries of a directory, so an entry that another program adds
// beside them (a mail client's temporary directory in /tmp) can shift them: MORBEL~5 would then
// stand for a different directory than the one the run showed under that name. A DOS name must
// mean the same host entry for the whole run, so each directory is listed once, when its DOS
// names are first needed, and its table is kept until the run ends. What the run names or
// creates there later joins the table under a DOS name that no entry of it has; the entries
// listed keep theirs.
//
// The tables live in the table room (the view's first room, then the one that the host maps,
// HostDirectory::mapTableRoom): a listing's names go in as the host hands them over, the
// table's entries after them, sorted.
// What naming a table needs for a moment is taken after everything and given back at once.
#include "platform/common/dos_view_names.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "platform/common/ascii_case.h"

namespace platform::common {

void appendHost(HostPath& directory, std::string_view name) {
  directory.append('/');
  directory.append(name);
}

bool nextHostComponent(std::string_view& rest, std::string_view& component) {
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return false;
  size_t end = rest.find('/');
  if (end == std::string_view::npos) end = rest.size();
  component = std::string_view(rest.data(), end);
  rest.remove_prefix(end);
  return true;
}

namespace {

HostName asHostName(std::string_view name) { return {name.data(), name.size()}; }

std::string_view textOf(const DosName& name) { return std::string_view(name.text); }

DosName dosNameFrom(std::string_view text) {
  DosName name;
  const size_t length = std::min(text.size(), sizeof name.text - 1);
  if (length > 0) memcpy(name.text, text.data(), length);
  name.text[length] = '\0';
  return name;
}

// ---- The table room ----

// From the first room on to the mapped one, once: false when the room taken from is the mapped
// one already, or the host maps none.
bool nextRoom(TableRoom& room) {
  if ((room.mapped != nullptr && room.bytes == room.mapped) || room.refused) return false;
  if (room.mapped == nullptr) {
    size_t size = 0;
    room.mapped = room.host->mapTableRoom(size);
    if (room.mapped == nullptr) {
      room.refused = true;
      return false;
    }
    room.mappedSize = size;
  }
  room.bytes = room.mapped;
  room.size = room.mappedSize;
  room.used = 0;
  return true;
}

// size bytes from the room at the alignment; nullptr when they do not fit.
void* takeRoom(TableRoom& room, size_t size, size_t alignment) {
  for (;;) {
    const size_t at = (room.used + alignment - 1) & ~(alignment - 1);
    if (at <= room.size && size <= room.size - at) {
      room.used = at + size;
      return room.bytes + at;
    }
    if (!nextRoom(room)) return nullptr;
  }
}

template <typename T>
T* takeArray(TableRoom& room, size_t count) {
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return static_cast<T*>(takeRoom(room, count * sizeof(T), alignof(T)));
}

bool keepInRoom(TableRoom& room, std::string_view text, std::string_view& kept) {
  char* at = static_cast<char*>(takeRoom(room, text.size(), 1));
  if (at == nullptr) return false;
  if (!text.empty()) memcpy(at, text.data(), text.size());
  kept = std::string_view(at, text.size());
  return true;
}

// Where the room stood before a moment's need: given back as it goes out of scope. Where the
// first room was left meanwhile, the mapped room holds only what the moment took.
class RoomMark {
 public:
  explicit RoomMark(TableRoom& room) : room_(room), bytes_(room.bytes), used_(room.used) {}
  ~RoomMark() { room_.used = room_.bytes == bytes_ ? used_ : 0; }
  RoomMark(const RoomMark&) = delete;
  RoomMark& operator=(const RoomMark&) = delete;

 private:
  TableRoom& room_;
  char* const bytes_;
  size_t used_;
};

// The DOS names of count names in byte order, name(i) giving the i-th, into dos. False when
// the room has no space for the work.
template <typename Name>
bool dosNamesOfSorted(TableRoom& room, size_t count, Name name, DosName* dos) {
  RoomMark mark(room);
  HostName* names = takeArray<HostName>(room, count);
  uint32_t* workspace = takeArray<uint32_t>(room, dosNamesWorkspace(count));
  if (count > 0 && (names == nullptr || workspace == nullptr)) return false;
  for (size_t i = 0; i < count; ++i) names[i] = asHostName(name(i));
  dosNamesOf(names, count, dos, workspace);
  return true;
}

// ---- A directory's listing ----

// Each entry goes into the room as the host hands it over: its sizes, its host name and its
// own name, one after the other.
struct ListedRecord {
  uint32_t nameLength;
  uint32_t ownLength;
};

class RoomListing {
 public:
  explicit RoomListing(TableRoom& room) : room_(room), bytes(room.bytes), start(room.used) {}

  Listing listing() {
    return Listing([](void* self, std::string_view name, std::string_view ownName) {
      return static_cast<RoomListing*>(self)->add(name, ownName);
    }, this);
  }

  bool add(std::string_view name, std::string_view ownName) {
    char* at = static_cast<char*>(takeRoom(room_, sizeof(ListedRecord) + name.size() + ownName.size(),
                                           alignof(ListedRecord)));
    // A listing lies in one room: one that outgrows it stops (and is made again in the next).
    if (at == nullptr || room_.bytes != bytes) {
      full = true;
      return false;
    }
    const ListedRecord record = {static_cast<uint32_t>(name.size()), static_cast<uint32_t>(ownName.size())};
    memcpy(at, &record, sizeof record);
    if (!name.empty()) memcpy(at + sizeof record, name.data(), name.size());
    if (!ownName.empty()) memcpy(at + sizeof record + name.size(), ownName.data(), ownName.size());
    ++count;
    return true;
  }

  // The entries listed, in the order listed, and whether any has an own name.
  bool entriesInto(TableEntry* entries) const {
    bool anyOwn = false;
    size_t at = start;
    for (size_t i = 0; i < count; ++i) {
      at = (at + alignof(ListedRecord) - 1) & ~(alignof(ListedRecord) - 1);
      ListedRecord record;
      memcpy(&record, room_.bytes + at, sizeof record);
      const char* name = room_.bytes + at + sizeof record;
      entries[i].host = std::string_view(name, record.nameLength);
      entries[i].own = std::string_view(name + record.nameLength, record.ownLength);
      anyOwn = anyOwn || record.ownLength > 0;
      at += sizeof record + record.nameLength + record.ownLength;
    }
    return anyOwn;
  }

  TableRoom& room_;
  char* const bytes;
  const size_t start;
  size_t count = 0;
  bool full = false;
};

bool byHost(const TableEntry& a, const TableEntry& b) { return a.host < b.host; }

DirectoryTable* findTable(DosView& view, std::string_view directory) {
  for (DirectoryTable* table = view.tables; table != nullptr; table = table->next) {
    if (table->directory == directory) return table;
  }
  return nullptr;
}

// Puts a table's entries into byte order of their host names, once.
void sortTable(DirectoryTable& table) {
  if (table.sorted) return;
  std::sort(table.entries, table.entries + table.count, byHost);
  table.sorted = true;
}

// The index of a host name in a sorted table, or of the place where it would go.
size_t placeOf(const DirectoryTable& table, std::string_view name) {
  const TableEntry* at = std::lower_bound(table.entries, table.entries + table.count, name,
                                          [](const TableEntry& entry, std::string_view n) { return entry.host < n; });
  return static_cast<size_t>(at - table.entries);
}

// The index of a host name in a table; the table's count when it holds none.
size_t entryIndex(const DirectoryTable& table, std::string_view name) {
  if (!table.sorted) {
    for (size_t i = 0; i < table.count; ++i) {
      if (table.entries[i].host == name) return i;
    }
    return table.count;
  }
  const size_t at = placeOf(table, name);
  return at < table.count && table.entries[at].host == name ? at : table.count;
}

// Puts a host name into a table, its name kept in the room: at its place in byte order in a
// sorted table, else at the end. Past the table's capacity its entries move to the end of the
// room with space to spare. The index of the entry; the table's count when the room is full.
size_t insertEntry(TableRoom& room, DirectoryTable& table, std::string_view name) {
  const size_t index = table.sorted ? placeOf(table, name) : table.count;
  std::string_view kept;
  if (!keepInRoom(room, name, kept)) return table.count;
  if (table.count == table.capacity) {
    const size_t capacity = table.count + table.count / 8 + 16;
    TableEntry* moved = takeArray<TableEntry>(room, capacity);
    if (moved == nullptr) return table.count;
    if (table.count > 0) memcpy(static_cast<void*>(moved), table.entries, table.count * sizeof(TableEntry));
    table.entries = moved;
    table.capacity = capacity;
  }
  memmove(static_cast<void*>(table.entries + index + 1), table.entries + index,
          (table.count - index) * sizeof(TableEntry));
  table.entries[index].host = kept;
  table.entries[index].own = std::string_view();
  table.entries[index].dos = dosNameFrom("");
  ++table.count;
  return index;
}

// The DOS names of a table's entries, worked out once. Where the host keeps 8.3 names of its
// own, each entry goes into the rules under its own name where it has one, which it then keeps,
// so that the aliases of the others are numbered around those names and never take one of them.
bool nameTable(TableRoom& room, DirectoryTable& table) {
  if (table.named) return true;
  sortTable(table);
  RoomMark mark(room);
  const size_t count = table.count;
  DosName* dos = takeArray<DosName>(room, count);
  if (count > 0 && dos == nullptr) return false;
  TableEntry* entries = table.entries;
  if (!table.hasOwn) {
    if (!dosNamesOfSorted(room, count, [&](size_t i) { return entries[i].host; }, dos)) return false;
    for (size_t i = 0; i < count; ++i) entries[i].dos = dos[i];
  } else {
    auto seen = [&](size_t i) { return entries[i].own.empty() ? entries[i].host : entries[i].own; };
    uint32_t* order = takeArray<uint32_t>(room, count);
    if (count > 0 && order == nullptr) return false;
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(i);
    std::sort(order, order + count, [&](uint32_t a, uint32_t b) { return seen(a) < seen(b); });
    if (!dosNamesOfSorted(room, count, [&](size_t k) { return seen(order[k]); }, dos)) return false;
    for (size_t k = 0; k < count; ++k) entries[order[k]].dos = dos[k];
  }
  table.named = true;
  return true;
}

// An entry whose DOS name is its 8.3 name upper-cased: one that no case variant before it in
// byte order holds already (see dosNamesOf). Telling it needs no other DOS name.
bool keepsItsShortName(const DirectoryTable& table, size_t index) {
  if (!table.entries[index].own.empty()) return false;
  const std::string_view name = table.entries[index].host;
  if (!isShortName(asHostName(name))) return false;
  for (size_t i = 0; i < table.count; ++i) {
    const std::string_view other = table.entries[i].host;
    if (other < name && equalsIgnoringCase(other, name)) return false;
  }
  return true;
}

// The DOS name of one entry of a table that is not named, worked out among the entries that
// can bear on it alone (short_names.h, DosNameGroup): what naming the whole table would give
// it, for the work of a few names instead of all. False when the room has no space for it.
bool nameOne(TableRoom& room, const DirectoryTable& table, size_t index, DosName& dos) {
  RoomMark mark(room);
  const TableEntry* entries = table.entries;
  uint32_t* members = takeArray<uint32_t>(room, table.count);
  if (members == nullptr) return false;
  const DosNameGroup group = dosNameGroupOf(asHostName(entries[index].host));
  size_t count = 0;
  for (size_t i = 0; i < table.count; ++i) {
    const HostName name = asHostName(entries[i].host);
    if (i == index || mayBeAnAlias(name) || sameDosNameGroup(dosNameGroupOf(name), group))
      members[count++] = static_cast<uint32_t>(i);
  }
  std::sort(members, members + count,
            [&](uint32_t a, uint32_t b) { return entries[a].host < entries[b].host; });
  DosName* named = takeArray<DosName>(room, count);
  if (named == nullptr ||
      !dosNamesOfSorted(room, count, [&](size_t k) { return entries[members[k]].host; }, named))
    return false;
  for (size_t k = 0; k < count; ++k) {
    if (members[k] == index) dos = named[k];
  }
  return true;
}

// Adds a host name to a table under a DOS name that none of its entries has: its own 8.3 name
// when that is free, else the first free alias of its kind. The DOS names of the table stand
// in for their entries, so that every one of them counts as taken. The index of the entry, or
// the table's count when there is no room.
size_t addToTable(TableRoom& room, DirectoryTable& table, std::string_view name) {
  if (!nameTable(room, table)) return table.count;
  DosName dos;
  {
    RoomMark mark(room);
    const size_t count = table.count + 1;
    std::string_view* names = takeArray<std::string_view>(room, count);
    DosName* named = takeArray<DosName>(room, count);
    if (names == nullptr || named == nullptr) return table.count;
    for (size_t i = 0; i < table.count; ++i) names[i] = textOf(table.entries[i].dos);
    std::sort(names, names + table.count);
    const size_t index = static_cast<size_t>(std::upper_bound(names, names + table.count, name) - names);
    std::copy_backward(names + index, names + table.count, names + count);
    names[index] = name;
    if (!dosNamesOfSorted(room, count, [&](size_t i) { return names[i]; }, named)) return table.count;
    dos = named[index];
  }
  const size_t entry = insertEntry(room, table, name);
  if (entry == table.count) return table.count;
  table.entries[entry].dos = dos;
  return entry;
}

// The host's own 8.3 name of an entry, asked by its path; apart, so that the path is made on
// the stack only for a host that keeps such names.
__attribute__((noinline)) bool hostsOwnName(DosView& view, std::string_view directory,
                                            std::string_view name, DosName& dos) {
  HostPath path(directory);
  appendHost(path, name);
  OwnName own;
  if (path.cut() || !view.host->ownName(path.c_str(), own)) return false;
  dos = dosNameFrom(own);
  return true;
}

}  // namespace

DosName loneDosName(std::string_view name) {
  const HostName host = asHostName(name);
  DosName dos;
  uint32_t workspace[5];
  static_assert(sizeof workspace / sizeof workspace[0] >= 5, "dosNamesWorkspace(1)");
  dosNamesOf(&host, 1, &dos, workspace);
  return dos;
}

namespace {

// A directory's table with its listing, in the room taken from now; nullptr when the room is
// full, or when it moved on to the next room while the table was made.
DirectoryTable* listedTable(DosView& view, std::string_view directory) {
  TableRoom& room = view.tableRoom;
  char* const bytes = room.bytes;
  const size_t before = room.used;
  DirectoryTable* table = takeArray<DirectoryTable>(room, 1);
  std::string_view kept;
  if (table == nullptr || !keepInRoom(room, directory, kept)) {
    if (room.bytes == bytes) room.used = before;
    return nullptr;
  }
  // The directory is kept with a zero after it, which the host takes as its path ("/" for the
  // host root).
  char* zero = static_cast<char*>(takeRoom(room, 1, 1));
  if (zero == nullptr) {
    if (room.bytes == bytes) room.used = before;
    return nullptr;
  }
  *zero = '\0';
  *table = DirectoryTable{nullptr, kept, 0, nullptr, 0, 0, false, false, false};
  RoomListing listing(room);
  Listing into = listing.listing();
  table->listCode = directory.size() > hostPathSize ? uint16_t{3}
                    : view.host->list(directory.empty() ? "/" : kept.data(), into);
  if (table->listCode == 0 && listing.full) table->listCode = 8;
  TableEntry* entries = nullptr;
  if (table->listCode == 0) {
    entries = takeArray<TableEntry>(room, listing.count + 16);
    if (entries == nullptr) table->listCode = 8;
  }
  if (room.bytes != bytes) return nullptr;
  if (table->listCode != 0) {
    room.used = listing.start;  // the names listed are not kept
    table->sorted = true;
  } else {
    table->hasOwn = listing.entriesInto(entries);
    table->sorted = listing.count < 2;
    table->entries = entries;
    table->count = listing.count;
    table->capacity = listing.count + 16;
  }
  return table;
}

}  // namespace

// A directory that cannot be listed gets a table that holds only what the run adds; listCode
// keeps the host's answer. A table that outgrows the first room is made again, whole, in the
// mapped one, which holds only what the first try took of it.
DirectoryTable* tableOf(DosView& view, std::string_view directory, std::string_view newName) {
  if (DirectoryTable* table = findTable(view, directory)) return table;
  TableRoom& room = view.tableRoom;
  char* const bytes = room.bytes;
  DirectoryTable* table = listedTable(view, directory);
  if (room.bytes != bytes) {
    room.used = 0;
    table = listedTable(view, directory);
  }
  if (table == nullptr) return nullptr;
  table->next = view.tables;
  view.tables = table;
  if (!newName.empty() && entryIndex(*table, newName) == table->count &&
      insertEntry(room, *table, newName) == table->count)
    return nullptr;
  return table;
}

// An upper-case 8.3 name comes first of its case variants in byte order and so keeps its name,
// and an entry keeps the host's own 8.3 name: the directory need not be listed for either,
// unless it has been already.
bool dosNameOf(DosView& view, std::string_view hostDirectory, std::string_view name, DosName& dos) {
  DirectoryTable* table = findTable(view, hostDirectory);
  if (table == nullptr) {
    if (isShortName(asHostName(name)) && isUpperAscii(name)) {
      dos = dosNameFrom(name);
      return true;
    }
    if (view.host->keepsOwnNames() && hostsOwnName(view, hostDirectory, name, dos)) return true;
    table = tableOf(view, hostDirectory, name);
    if (table == nullptr) return false;
  }
  // A directory whose listing found no room may hold entries that a DOS name given now would
  // take from them.
  if (table->listCode == 8) return false;
  size_t index = entryIndex(*table, name);
  if (index == table->count) {
    index = addToTable(view.tableRoom, *table, name);
    if (index == table->count) return false;
  } else if (!table->named && keepsItsShortName(*table, index)) {
    BoundedText<16> upper;
    appendUpperAscii(upper, name);
    dos = dosNameFrom(upper);
    return true;
  } else if (!table->named && !table->hasOwn) {
    return nameOne(view.tableRoom, *table, index, dos);
  }
  if (!nameTable(view.tableRoom, *table)) return false;
  dos = table->entries[entryIndex(*table, name)].dos;  // naming sorts the table
  return true;
}

bool boundName(const DosView& view, std::string_view directory, std::string_view component,
               std::string_view& host) {
  for (size_t i = 0; i < view.nameCount; ++i) {
    const BoundName& name = view.names[i];
    if (name.directory == directory && equalsIgnoringCase(textOf(name.dos), component)) {
      host = name.host;
      return true;
    }
  }
  return false;
}

// Case variants and aliases are looked up in the directory's table, so that they reach the
// entries they reached when the run first used the directory.
bool caseVariantEntry(const DirectoryTable& table, std::string_view component,
                      std::string_view& hostName) {
  bool found = false;
  for (size_t i = 0; i < table.count; ++i) {
    const std::string_view name = table.entries[i].host;
    if (equalsIgnoringCase(name, component) && (!found || name < hostName)) {
      hostName = name;
      found = true;
      if (table.sorted) break;
    }
  }
  return found;
}

uint16_t aliasEntry(DosView& view, DirectoryTable& table, std::string_view component,
                    std::string_view& hostName) {
  if (component.find('~') == std::string_view::npos) return 2;  // every alias holds a '~'
  if (!nameTable(view.tableRoom, table)) return 8;
  for (size_t i = 0; i < table.count; ++i) {
    if (equalsIgnoringCase(textOf(table.entries[i].dos), component)) {
      hostName = table.entries[i].host;
      return 0;
    }
  }
  return 2;
}

void clearDosView(DosView& view, HostDirectory& host) {
  // Written before anything of the view is read: a page of static storage that is read first
  // is mapped twice, once to be read and again when it is written.
  view.current = 2;
  __atomic_signal_fence(__ATOMIC_SEQ_CST);  // kept before the reads below
  TableRoom& room = view.tableRoom;
  const bool cleared = view.host == nullptr;
  if (view.host != &host && room.mapped != nullptr) {
    view.host->unmapTableRoom(room.mapped, room.mappedSize);
    room.mapped = nullptr;
    room.mappedSize = 0;
  }
  view.host = &host;
  room.host = &host;
  room.bytes = view.firstTableRoom;
  room.size = sizeof view.firstTableRoom;
  room.used = 0;
  room.refused = false;
  // A view never set up is all zero, and one that ended was cleared: nothing else to write.
  if (cleared) return;
  view.tables = nullptr;
  view.roots.clear();
  view.exists = {};
  view.directories = {};
  view.boundCount = 0;
  view.currentBound = false;
  view.workingDirectory = std::string_view();
  view.nameCount = 0;
  view.rememberedCount = 0;
  view.text.clear();
}

void endDosView(DosView& view) {
  if (view.host == nullptr) return;
  TableRoom& room = view.tableRoom;
  if (room.mapped != nullptr) view.host->unmapTableRoom(room.mapped, room.mappedSize);
  room = TableRoom();
  HostDirectory& host = *view.host;
  clearDosView(view, host);
  view.host = nullptr;
}

}  // namespace platform::common
