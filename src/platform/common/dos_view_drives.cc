// The drives of the DOS view. See dos_view_drives.h and docs/dos-view.md.
#include "platform/common/dos_view_drives.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/common/dos_view_names.h"

namespace platform::common {

namespace {

bool lies(const std::string& root, const std::string& path) {
  return root.empty() || (path.compare(0, root.size(), root) == 0 &&
                          (path.size() == root.size() || path[root.size()] == '/'));
}

DosForm dosFormBelow(DosView& view, const std::string& root, const std::string& path) {
  DosForm form;
  std::string host = root;
  for (std::string& name : hostComponents(std::string_view(path).substr(root.size()))) {
    form.dos.push_back(dosNameOf(view, host, name));
    appendHost(host, name);
    form.host.push_back(std::move(name));
  }
  return form;
}

size_t joinedLength(const std::vector<std::string>& dos, size_t from) {
  size_t length = 0;
  for (size_t i = from; i < dos.size(); ++i) length += dos[i].size() + (i > from ? 1 : 0);
  return length;
}

std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// "/" is held as "", any other directory without its trailing slashes. A root along the way
// to the working directory (canonical, so holding no symbolic link, "." or "..") is canonical
// as it is written: the host need not resolve it.
std::string canonicalRoot(HostDirectory& host, const std::string& root,
                          const std::string& workingDirectory) {
  std::string resolved = withoutTrailingSlashes(root);
  if ((resolved.empty() || resolved.front() == '/') && lies(resolved, workingDirectory))
    return resolved;
  if (host.canonical(root, resolved) != 0) resolved = root;
  return withoutTrailingSlashes(resolved);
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
void bindCurrentDirectory(DosView& view, const Placed& placed) {
  view.current = placed.drive;
  view.directories[placed.drive] = joinedDos(placed.form.dos);
  for (size_t i = 0; i < placed.form.dos.size(); ++i)
    view.bound.push_back({placed.form.dos[i], placed.form.host[i]});
  view.currentBound = true;
}

}  // namespace

std::string driveText(uint8_t drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":\\";
}

std::string joinedDos(const std::vector<std::string>& dos, size_t from) {
  std::string joined;
  for (size_t i = from; i < dos.size(); ++i) {
    if (i > from) joined += '\\';
    joined += dos[i];
  }
  return joined;
}

uint8_t driveHolding(const DosView& view, const std::string& path) {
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
DosForm dosFormOnDrive(DosView& view, uint8_t drive, const std::string& path) {
  if (!view.currentBound || drive != view.current || !lies(view.workingDirectory, path))
    return dosFormBelow(view, view.roots[drive], path);
  DosForm form = dosFormBelow(view, view.workingDirectory, path);
  for (size_t i = view.bound.size(); i > 0; --i) {
    form.host.insert(form.host.begin(), view.bound[i - 1].host);
    form.dos.insert(form.dos.begin(), view.bound[i - 1].dos);
  }
  return form;
}

// A directory whose DOS form does not fit, or that lies on no drive, gets the last free letter,
// on the highest directory between the drive's directory that holds it (or the host root, when
// none does) and itself below which its DOS form fits. That keeps as much as can be of what
// lies above it reachable by "..".
Placed placeDirectory(DosView& view, const std::string& directory) {
  Placed placed;
  placed.drive = driveHolding(view, directory);
  std::string root = placed.drive == 26 ? std::string() : view.roots[placed.drive];
  placed.form = placed.drive == 26 ? dosFormBelow(view, root, directory)
                                   : dosFormOnDrive(view, placed.drive, directory);
  if (placed.drive != 26 && joinedLength(placed.form.dos, 0) <= maxDosDirectory) return placed;
  placed.drive = lastFreeLetter(view);
  if (placed.drive == 26) return placed;
  size_t from = 0;
  while (joinedLength(placed.form.dos, from) > maxDosDirectory) {
    appendHost(root, placed.form.host[from]);
    ++from;
  }
  placed.form.host.erase(placed.form.host.begin(),
                         placed.form.host.begin() + static_cast<std::ptrdiff_t>(from));
  placed.form.dos.erase(placed.form.dos.begin(),
                        placed.form.dos.begin() + static_cast<std::ptrdiff_t>(from));
  view.exists[placed.drive] = true;
  view.roots[placed.drive] = root;
  return placed;
}

DriveRoots driveRootsFrom(const char* const* variables) {
  DriveRoots roots;
  std::array<bool, 26> seen = {};
  constexpr std::string_view prefix = "MORBEL_DRIVE_";
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    const std::string_view text(*v);
    if (text.size() < prefix.size() + 2 || text.compare(0, prefix.size(), prefix) != 0) continue;
    const char letter = text[prefix.size()];
    if (letter < 'A' || letter > 'Z' || text[prefix.size() + 1] != '=') continue;
    const size_t index = static_cast<size_t>(letter - 'A');
    if (seen[index]) continue;  // the first definition counts, as for getenv
    seen[index] = true;
    roots[index] = std::string(text.substr(prefix.size() + 2));
  }
  if (roots[2].empty()) roots[2].assign(1, '/');
  return roots;
}

// The view is made anew where it lies: a DosView is large, and a temporary one would take as
// much again of the stack.
bool setUpDosView(DosView& view, HostDirectory& host, const DriveRoots& roots,
                  std::string& problem) {
  std::destroy_at(&view);
  std::construct_at(&view);
  view.host = &host;
  if (host.workingDirectory(view.workingDirectory) != 0) {
    problem = "the working directory cannot be read";
    return false;
  }
  for (size_t i = 0; i < 26; ++i) {
    if (roots[i].empty()) continue;
    view.exists[i] = true;
    view.roots[i] = canonicalRoot(host, roots[i], view.workingDirectory);
  }
  const Placed placed = placeDirectory(view, view.workingDirectory);
  if (placed.drive == 26) {
    problem = "the working directory " + view.workingDirectory +
              " has no drive: every drive letter is set by a MORBEL_DRIVE_ variable, and none "
              "holds it within the 63 characters of a DOS current directory";
    std::destroy_at(&view);
    std::construct_at(&view);
    return false;
  }
  bindCurrentDirectory(view, placed);
  return true;
}

uint8_t currentDriveIndex(const DosView& view) { return view.current; }

bool driveExists(const DosView& view, uint8_t index) { return index < 26 && view.exists[index]; }

const std::string& driveDirectory(const DosView& view, uint8_t index) {
  return view.directories[index % 26];
}

}  // namespace platform::common
