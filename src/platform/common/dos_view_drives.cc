// The drives of the DOS view. See dos_view_drives.h and docs/dos-view.md.
#include "platform/common/dos_view_drives.h"

#include <string.h>

#include "platform/common/dos_view_names.h"

namespace platform::common {

namespace {

bool lies(std::string_view root, std::string_view path) {
  return root.empty() || (hasPrefix(path, root) &&
                          (path.size() == root.size() || path[root.size()] == '/'));
}

// The DOS form of the path below root (which lies on it), after what the form holds already.
// The path is canonical, so the directory of each name is the part of the path before it.
bool dosFormBelow(DosView& view, std::string_view root, std::string_view path, DosForm& form) {
  std::string_view rest = path;
  rest.remove_prefix(root.size());
  for (std::string_view name; nextHostComponent(rest, name);) {
    if (form.count == maxFormDepth) return false;
    const std::string_view directory(path.data(), static_cast<size_t>(name.data() - path.data()) - 1);
    if (!dosNameOf(view, directory, name, form.dos[form.count])) return false;
    form.host[form.count++] = name;
  }
  return true;
}

size_t joinedLength(const DosForm& form, size_t from) {
  size_t length = 0;
  for (size_t i = from; i < form.count; ++i) length += strlen(form.dos[i].text) + (i > from ? 1 : 0);
  return length;
}

std::string_view withoutTrailingSlashes(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return path;
}

// "/" is held as "", any other directory without its trailing slashes. Apart, so that the path
// is made on the stack only for a root that the host resolves.
__attribute__((noinline)) void canonicalRoot(HostDirectory& host, std::string_view root,
                                            HostPath& resolved) {
  const HostPath given(root);
  if (given.cut() || host.canonical(given.c_str(), resolved) != 0 || resolved.cut()) resolved = root;
  resolved.truncate(withoutTrailingSlashes(resolved.view()).size());
}

// The last letter without a drive, 26 when every letter has one.
uint8_t lastFreeLetter(const DosView& view) {
  for (uint8_t i = 26; i > 0; --i) {
    if (!view.exists[i - 1]) return static_cast<uint8_t>(i - 1);
  }
  return 26;
}

// The current directory of the current drive: the rest of the working directory below the
// drive's root, each directory under its DOS name.
bool bindCurrentDirectory(DosView& view, const Placed& placed) {
  BoundedText<maxDosDirectory> joined;
  appendJoinedDos(joined, placed.form);
  if (joined.cut() || placed.form.count > DosView::maxBound ||
      !view.text.keep(joined, view.directories[placed.drive]))
    return false;
  view.current = placed.drive;
  for (size_t i = 0; i < placed.form.count; ++i) {
    view.bound[i].dos = placed.form.dos[i];
    view.bound[i].host = placed.form.host[i];
  }
  view.boundCount = placed.form.count;
  view.currentBound = true;
  return true;
}

}  // namespace

uint8_t driveHolding(const DosView& view, std::string_view path) {
  uint8_t best = 26;
  for (uint8_t i = 0; i < 26; ++i) {
    if (view.exists[i] && lies(view.roots[i], path) &&
        (best == 26 || view.roots[i].size() > view.roots[best].size())) {
      best = i;
    }
  }
  return best;
}

// Below the working directory on the current drive, the directories of the current directory
// are taken as they were found, which spares listing them again.
bool dosFormOnDrive(DosView& view, uint8_t drive, std::string_view path, DosForm& form) {
  form.count = 0;
  if (!view.currentBound || drive != view.current || !lies(view.workingDirectory, path))
    return dosFormBelow(view, view.roots[drive], path, form);
  for (size_t i = 0; i < view.boundCount; ++i) {
    form.host[i] = view.bound[i].host;
    form.dos[i] = view.bound[i].dos;
  }
  form.count = view.boundCount;
  return dosFormBelow(view, view.workingDirectory, path, form);
}

// A directory whose DOS form does not fit, or that lies on no drive, gets the last free letter,
// on the highest directory between the drive's directory that holds it (or the host root, when
// none does) and itself below which its DOS form fits. That keeps as much as can be of what
// lies above it reachable by "..".
void placeDirectory(DosView& view, std::string_view directory, Placed& placed) {
  placed.drive = driveHolding(view, directory);
  const std::string_view base = placed.drive == 26 ? std::string_view() : view.roots[placed.drive];
  placed.form.count = 0;
  const bool formed = placed.drive == 26 ? dosFormBelow(view, base, directory, placed.form)
                                         : dosFormOnDrive(view, placed.drive, directory, placed.form);
  if (!formed) {
    placed.drive = 26;
    return;
  }
  if (placed.drive != 26 && joinedLength(placed.form, 0) <= maxDosDirectory) return;
  placed.drive = lastFreeLetter(view);
  if (placed.drive == 26) return;
  // The new drive's directory is the part of the directory before the names that stay.
  size_t from = 0;
  size_t rootLength = base.size();
  while (joinedLength(placed.form, from) > maxDosDirectory) {
    rootLength += 1 + placed.form.host[from].length;
    ++from;
  }
  if (!view.roots.set(placed.drive, std::string_view(directory.data(), rootLength))) {
    placed.drive = 26;
    return;
  }
  for (size_t i = from; i < placed.form.count; ++i) {
    placed.form.host[i - from] = placed.form.host[i];
    placed.form.dos[i - from] = placed.form.dos[i];
  }
  placed.form.count -= from;
  view.exists[placed.drive] = true;
}

DriveRoots driveRootsFrom(const char* const* variables) {
  DriveRoots roots;
  std::array<bool, 26> seen = {};
  constexpr std::string_view prefix = "MORBEL_DRIVE_";
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    const std::string_view text(*v);
    if (text.size() < prefix.size() + 2 || !hasPrefix(text, prefix)) continue;
    const char letter = text[prefix.size()];
    if (letter < 'A' || letter > 'Z' || text[prefix.size() + 1] != '=') continue;
    const size_t index = static_cast<size_t>(letter - 'A');
    if (seen[index]) continue;  // the first definition counts, as for getenv
    seen[index] = true;
    std::string_view value = text;
    value.remove_prefix(prefix.size() + 2);
    roots.set(index, value);
  }
  if (roots[2].empty()) roots.set(2, "/");
  return roots;
}

bool setUpDosView(DosView& view, HostDirectory& host, const DriveRoots& roots,
                  ViewProblem& problem) {
  clearDosView(view, host);
  HostPath working;
  if (host.workingDirectory(working) != 0 || working.cut() ||
      !view.text.keep(working, view.workingDirectory)) {
    problem = "the working directory cannot be read";
    return false;
  }
  bool fits = !roots.cut();
  for (size_t i = 0; i < 26 && fits; ++i) {
    if (roots[i].empty()) continue;
    view.exists[i] = true;
    // A root along the way to the working directory (canonical, so holding no symbolic link,
    // "." or "..") is canonical as it is written: the host need not resolve it.
    const std::string_view bare = withoutTrailingSlashes(roots[i]);
    if ((bare.empty() || bare.front() == '/') && lies(bare, view.workingDirectory)) {
      fits = view.roots.set(i, bare);
    } else {
      HostPath resolved;
      canonicalRoot(host, roots[i], resolved);
      fits = !resolved.cut() && view.roots.set(i, resolved);
    }
  }
  if (!fits) {
    problem = "the directories of the MORBEL_DRIVE_ variables are too long";
    clearDosView(view, host);
    return false;
  }
  Placed placed;
  placeDirectory(view, view.workingDirectory, placed);
  if (placed.drive == 26 || !bindCurrentDirectory(view, placed)) {
    problem = "the working directory ";
    problem += view.workingDirectory;
    problem +=
        " has no drive: every drive letter is set by a MORBEL_DRIVE_ variable, and none "
        "holds it within the 63 characters of a DOS current directory";
    clearDosView(view, host);
    return false;
  }
  return true;
}

uint8_t currentDriveIndex(const DosView& view) { return view.current; }

bool driveExists(const DosView& view, uint8_t index) { return index < 26 && view.exists[index]; }

// Never a view of no bytes at all: a caller may copy from it.
std::string_view driveDirectory(const DosView& view, uint8_t index) {
  const std::string_view directory = view.directories[index % 26];
  return directory.data() != nullptr ? directory : std::string_view("");
}

}  // namespace platform::common
