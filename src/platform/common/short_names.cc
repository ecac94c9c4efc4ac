// The 8.3 names of a directory's entries. See short_names.h and docs/dos-view.md.
#include "platform/common/short_names.h"

namespace platform::common {

namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters, digits and the punctuation that 8.3 names may hold.
bool isShortNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  for (const char* p = "!#$%&'()-@^_`{}~"; *p != 0; ++p) {
    if (c == *p) return true;
  }
  return false;
}

bool allShortNameChars(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (!isShortNameChar(text[i])) return false;
  }
  return true;
}

bool sameText(const char* a, const char* b) {
  for (; *a != 0 && *a == *b; ++a) ++b;
  return *a == *b;
}

// Writes the characters of part as they go into an alias, at most limit of them, and a closing
// zero; returns how many were written. Letters are upper-cased, spaces and dots dropped, every
// other character that 8.3 names cannot hold replaced by '_' (a UTF-8 sequence by a single '_':
// its continuation bytes are dropped).
size_t aliasChars(const char* part, size_t length, char* out, size_t limit) {
  size_t written = 0;
  for (size_t i = 0; i < length && written < limit; ++i) {
    const char c = part[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '.' || (u >= 0x80 && u < 0xC0)) continue;
    out[written++] = isShortNameChar(c) ? upperAscii(c) : '_';
  }
  out[written] = 0;
  return written;
}

// What an alias is made of: the first six alias characters of the name and the first three of
// its extension. Names with the same basis are numbered among themselves.
struct AliasBasis {
  char stem[7];
  char extension[4];
};

// Leading dots are dropped; the extension is what follows the last dot.
AliasBasis aliasBasisOf(HostName name) {
  const char* text = name.bytes;
  size_t length = name.length;
  for (; length > 0 && *text == '.'; --length) ++text;
  size_t dot = length;
  for (size_t i = length; i > 0; --i) {
    if (text[i - 1] == '.') {
      dot = i - 1;
      break;
    }
  }
  AliasBasis basis;
  if (aliasChars(text, dot, basis.stem, 6) == 0) {
    basis.stem[0] = '_';
    basis.stem[1] = 0;
  }
  if (dot < length) {
    aliasChars(text + dot + 1, length - dot - 1, basis.extension, 3);
  } else {
    basis.extension[0] = 0;
  }
  return basis;
}

bool sameBasis(const AliasBasis& a, const AliasBasis& b) {
  return sameText(a.stem, b.stem) && sameText(a.extension, b.extension);
}

// The stem cut to leave room for '~' and the number within eight characters (one character at
// the least), then the extension.
DosName aliasOf(const AliasBasis& basis, uint32_t number) {
  char digits[10];
  size_t digitCount = 0;
  do {
    digits[digitCount++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  const size_t keep = digitCount < 6 ? 7 - digitCount : 1;
  DosName alias;
  size_t at = 0;
  for (size_t i = 0; i < keep && basis.stem[i] != 0; ++i) alias.text[at++] = basis.stem[i];
  alias.text[at++] = '~';
  while (digitCount > 0) alias.text[at++] = digits[--digitCount];
  if (basis.extension[0] != 0) {
    alias.text[at++] = '.';
    for (size_t i = 0; basis.extension[i] != 0; ++i) alias.text[at++] = basis.extension[i];
  }
  alias.text[at] = 0;
  return alias;
}

DosName upperCased(HostName name) {
  DosName dosName;
  for (size_t i = 0; i < name.length; ++i) dosName.text[i] = upperAscii(name.bytes[i]);
  dosName.text[name.length] = 0;
  return dosName;
}

// FNV-1a over the zero-terminated texts, one after the other.
uint32_t hashOf(const char* text, uint32_t hash = 2166136261u) {
  for (; *text != 0; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

uint32_t hashOf(const AliasBasis& basis) {
  return hashOf(basis.extension, hashOf(basis.stem) * 31u);
}

// An open-addressing table of entries, each held as its index + 1 (0 is an empty slot), with
// twice as many slots as entries go in, so that a probe soon meets its entry or an empty slot.
struct EntryTable {
  uint32_t* slots;
  size_t size;
};

// The slot of the entry that matches, or the empty slot where it goes.
template <typename Matches>
uint32_t& slotFor(EntryTable table, uint32_t hash, Matches matches) {
  size_t i = hash % table.size;
  while (table.slots[i] != 0 && !matches(table.slots[i] - 1)) i = (i + 1) % table.size;
  return table.slots[i];
}

}  // namespace

bool isShortName(HostName name) {
  size_t dot = name.length;
  for (size_t i = 0; i < name.length; ++i) {
    if (name.bytes[i] == '.') {
      dot = i;
      break;
    }
  }
  if (dot == 0 || dot > 8) return false;
  if (dot < name.length && (name.length - dot - 1 == 0 || name.length - dot - 1 > 3)) return false;
  const size_t extension = dot < name.length ? dot + 1 : name.length;
  return allShortNameChars(name.bytes, dot) &&
         allShortNameChars(name.bytes + extension, name.length - extension);
}

DosNameGroup dosNameGroupOf(HostName name) {
  const AliasBasis basis = aliasBasisOf(name);
  DosNameGroup group;
  group.first = basis.stem[0];
  size_t i = 0;
  for (; basis.extension[i] != 0; ++i) group.extension[i] = basis.extension[i];
  group.extension[i] = 0;
  return group;
}

bool sameDosNameGroup(const DosNameGroup& a, const DosNameGroup& b) {
  return a.first == b.first && sameText(a.extension, b.extension);
}

bool mayBeAnAlias(HostName name) {
  for (size_t i = 0; i < name.length; ++i) {
    if (name.bytes[i] == '~') return isShortName(name);
  }
  return false;
}

size_t dosNamesWorkspace(size_t count) { return 5 * count; }

// Aliases are numbered among the names of one basis in byte order of their host names, each
// from the number after the last one its basis gave; a number whose alias is already the DOS
// name of another entry is skipped. A case variant of an earlier 8.3 name is aliased too.
void dosNamesOf(const HostName* sortedHostNames, size_t count, DosName* dosNames,
                uint32_t* workspace) {
  if (count == 0) return;
  EntryTable taken = {workspace, 2 * count};              // the DOS names handed out
  EntryTable bases = {workspace + 2 * count, 2 * count};  // each basis: its latest entry
  uint32_t* numbers = workspace + 4 * count;              // the number of each alias
  for (size_t i = 0; i < 4 * count; ++i) workspace[i] = 0;
  auto takenSlot = [&](const DosName& name) -> uint32_t& {
    return slotFor(taken, hashOf(name.text),
                   [&](uint32_t entry) { return sameText(dosNames[entry].text, name.text); });
  };

  // Valid 8.3 names keep their names. Of several case variants of one ("Draft.txt",
  // "draft.txt") only the first in byte order keeps it; the others are aliased below, so that
  // every entry has a DOS name of its own.
  for (size_t i = 0; i < count; ++i) {
    dosNames[i].text[0] = 0;
    if (!isShortName(sortedHostNames[i])) continue;
    const DosName name = upperCased(sortedHostNames[i]);
    uint32_t& slot = takenSlot(name);
    if (slot != 0) continue;
    dosNames[i] = name;
    slot = static_cast<uint32_t>(i + 1);
  }

  for (size_t i = 0; i < count; ++i) {
    if (dosNames[i].text[0] != 0) continue;
    const AliasBasis basis = aliasBasisOf(sortedHostNames[i]);
    uint32_t& latest = slotFor(bases, hashOf(basis), [&](uint32_t entry) {
      return sameBasis(aliasBasisOf(sortedHostNames[entry]), basis);
    });
    uint32_t number = latest == 0 ? 1 : numbers[latest - 1] + 1;
    DosName alias = aliasOf(basis, number);
    uint32_t* slot = &takenSlot(alias);
    while (*slot != 0) {
      alias = aliasOf(basis, ++number);
      slot = &takenSlot(alias);
    }
    dosNames[i] = alias;
    numbers[i] = number;
    *slot = latest = static_cast<uint32_t>(i + 1);
  }
}

}  // namespace platform::common
