// What the process was handed at its start, on Linux: the environment block, built from the host
// environment under the DOS view, and the arguments as the shell split them.
#include "platform/linux/environment_linux.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/buffer_sizes.h"
#include "platform/environment.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/file_arguments.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

// Variables that do not fit are left out whole; the last byte is kept for the closing empty
// string.
char environmentBuffer[linux_host::environmentBlockSize];
const char* const* arguments = nullptr;
size_t argumentCount = 0;

const char* const* pendingVariables = nullptr;

using HostEntry = common::BoundedText<hostPathSize>;

}  // namespace

// A host path is handed over as the file arguments are.
const char* namedTagFile() {
  static char name[256];
  const char* value = ::getenv("MORBEL_TAG");
  if (value == nullptr || *value == 0) return nullptr;
  if (translateFileArgument(value, name)) return name;
  const size_t length = strlen(value);
  if (length >= sizeof name) return nullptr;
  memcpy(name, value, length + 1);
  return name;
}

const char* environmentBlock() {
  if (pendingVariables != nullptr) linux_host::buildEnvironmentBlock(pendingVariables);
  return environmentBuffer;
}

// The arguments come split (hostArguments): there is no tail of DOS's making.
const char* commandTail(size_t& length) {
  length = 0;
  return "";
}

const char* const* hostArguments(size_t& count) {
  count = argumentCount;
  return arguments;
}

namespace linux_host {

void takeVariables(const char* const* variables) { pendingVariables = variables; }

void dosPathList(std::string_view value, DosPathList& list) {
  list.clear();
  if (value.empty() || value.front() != '/') {  // already a DOS list
    list.assign(value.data(), value.size());
    return;
  }
  for (size_t start = 0; start <= value.size();) {
    size_t end = value.find(':', start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view given(value.data() + start, end - start);
    start = end + 1;
    if (given.empty())
      continue;  // the host's "current directory" entry: DOS searches it first anyway
    // An entry too long for a host path names no directory the host can reach.
    HostEntry entry;
    if (given.front() != '/') {
      entry += std::string_view(dosView().workingDirectory);
      entry += '/';
    }
    entry += given;
    struct stat info;
    common::DosPathText dos;
    if (entry.cut() || sys::stat(entry.c_str(), info) != 0 || !S_ISDIR(info.st_mode) ||
        !common::dosPathOfHost(dosView(), entry.view(), dos))
      continue;
    if (!list.empty()) list += ';';
    list += dos.view();
  }
}

// A PATH is translated where it is given; a variable that does not fit is left out whole.
void buildEnvironmentBlock(const char* const* variables) {
  pendingVariables = nullptr;
  size_t used = 0;
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    std::string_view text(*v);
    if (text.size() >= 5 && std::string_view(text.data(), 5) == "PATH=") {
      static DosPathList translated;
      dosPathList(std::string_view(text.data() + 5, text.size() - 5), translated);
      if (translated.cut()) continue;
      if (used + 5 + translated.size() + 1 >= sizeof environmentBuffer) continue;
      memcpy(environmentBuffer + used, "PATH=", 5);
      used += 5;
      text = translated.view();
    } else if (used + text.size() + 1 >= sizeof environmentBuffer) {
      continue;
    }
    memcpy(environmentBuffer + used, text.data(), text.size());
    used += text.size();
    environmentBuffer[used++] = 0;
  }
  environmentBuffer[used] = 0;
}

void takeArguments(int argc, const char* const* argv) {
  arguments = argc > 1 ? argv + 1 : argv + argc;
  argumentCount = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
}

}  // namespace linux_host

}  // namespace platform
