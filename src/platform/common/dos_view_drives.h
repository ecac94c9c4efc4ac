// The drives of the DOS view: drive letters on host directories, the current drive and the
// current directory of each drive, and the drive on which a host directory is shown. Part of
// the DOS view (dos_view.h).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "platform/common/dos_view.h"

namespace platform::common {

// The drives named by MORBEL_DRIVE_A to MORBEL_DRIVE_Z among the NAME=value strings of a
// null-terminated list (the first definition counts; an empty value names no drive). C: is the
// host root unless MORBEL_DRIVE_C names a directory.
DriveRoots driveRootsFrom(const char* const* variables);

// Sets the view up anew over the host's directories: the drives and the current drive and
// directory, found from the host's working directory. When no drive holds the working
// directory, or its DOS form passes maxDosDirectory, it gets a drive of its own: the last free
// letter (Z: unless that is set), on the highest directory above it from which its DOS form
// fits. False with a message in problem when the working directory cannot be read, the drives'
// directories do not fit the view, or no drive letter is left for it; the view is then left
// without drives.
bool setUpDosView(DosView& view, HostDirectory& host, const DriveRoots& roots,
                  ViewProblem& problem);

uint8_t currentDriveIndex(const DosView& view);                      // 0 for A
bool driveExists(const DosView& view, uint8_t index);                // 0 for A
std::string_view driveDirectory(const DosView& view, uint8_t index);  // DOS form

// ---- Host directories on drives -----------------------------------------------------------

// The host names of a canonical path below a drive's directory, and their DOS names. The host
// names refer to the path they were taken from, or to the view.
struct DosForm {
  size_t count = 0;
  KeptText host[maxFormDepth];  // written only as the form fills
  DosName dos[maxFormDepth];
};

// Appends "X:\" for the drive 0 for A.
template <size_t Capacity>
void appendDriveText(BoundedText<Capacity>& to, uint8_t drive) {
  to.append(static_cast<char>('A' + drive));
  to.append(":\\");
}

// Appends the DOS names from the index from on, joined by backslashes.
template <size_t Capacity>
void appendJoinedDos(BoundedText<Capacity>& to, const DosForm& form, size_t from = 0) {
  for (size_t i = from; i < form.count; ++i) {
    if (i > from) to.append('\\');
    to.append(form.dos[i].text);
  }
}

// The drive that holds a canonical host path most deeply; 26 when none does.
uint8_t driveHolding(const DosView& view, std::string_view path);

// The DOS form of a canonical path on a drive. False when the path is deeper than a form holds
// or a directory's table has no room for a name.
bool dosFormOnDrive(DosView& view, uint8_t drive, std::string_view path, DosForm& form);

// A canonical host directory on a drive, with its DOS form below the drive's directory.
struct Placed {
  uint8_t drive = 26;  // 26: none
  DosForm form;
};

// The drive of a canonical host directory: the drive that holds it most deeply, when its DOS
// form there fits a DOS directory; else a drive of its own (see setUpDosView). drive 26 when no
// letter is left, or the DOS form could not be had (dosFormOnDrive).
void placeDirectory(DosView& view, std::string_view directory, Placed& placed);

}  // namespace platform::common
