// The host's directories as the DOS view sees them (platform/common/host_directory.h), by
// Linux's calls, and the one DOS view of the process's files that the Linux side of the seam
// works through. Never included above the seam.
#pragma once
#include <stdint.h>
#include <sys/stat.h>


#include "platform/common/dos_view.h"

namespace platform::linux_host {

// What the host says of an entry, in the terms of the view.
common::EntryInfo entryInfoOf(const struct stat& info);

// The file type bits (S_IFMT) of an entry of the kind.
mode_t fileTypeOf(common::EntryKind kind);

// The process's view. It holds nothing until setUpDosView.
common::DosView& dosView();

// Sets the process's view up over the host's directories, with the drives of roots, from the
// working directory. A working directory that the host gave as it is (getcwd's, which holds no
// symbolic link, "." or "..") is taken as it is; any other is resolved first. False with a
// message in problem when no drive letter is left for it.
enum class WorkingDirectory : uint8_t { toResolve, canonical };
bool setUpDosView(const common::DriveRoots& roots, const char* workingDirectory,
                  common::ViewProblem& problem, WorkingDirectory form = WorkingDirectory::toResolve);
// The same from the process's own working directory, as getcwd gives it; when that cannot be
// read, false with the host's answer in workingDirectoryError.
bool setUpDosViewHere(const common::DriveRoots& roots, common::ViewProblem& problem,
                      int& workingDirectoryError);

}  // namespace platform::linux_host
