// What the process was handed at its start, on Linux: the environment block, built from the host
// environment under the DOS view, and the arguments as the shell split them.
#include "platform/linux/environment_linux.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "platform/environment.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/file_arguments.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

// Variables that do not fit are left out whole; the last byte is kept for the closing empty
// string.
char environmentBuffer[32 * 1024];
const char* const* arguments = nullptr;
size_t argumentCount = 0;

const char* const* pendingVariables = nullptr;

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

std::string dosPathList(const std::string& value) {
  if (value.empty() || value.front() != '/') return value;  // already a DOS list
  std::string list;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(':', start);
    if (end == std::string::npos) end = value.size();
    std::string entry = value.substr(start, end - start);
    start = end + 1;
    if (entry.empty())
      continue;  // the host's "current directory" entry: DOS searches it first anyway
    if (entry.front() != '/') entry = dosView().workingDirectory + "/" + entry;
    struct stat info;
    std::string dos;
    if (sys::stat(entry.c_str(), info) != 0 || !S_ISDIR(info.st_mode) || !common::dosPathOfHost(dosView(), entry, dos))
      continue;
    if (!list.empty()) list += ';';
    list += dos;
  }
  return list;
}

void buildEnvironmentBlock(const char* const* variables) {
  pendingVariables = nullptr;
  size_t used = 0;
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    std::string_view text(*v);
    std::string translated;
    if (text.compare(0, 5, "PATH=") == 0) {
      translated = "PATH=" + dosPathList(std::string(text.substr(5)));
      text = translated;
    }
    if (used + text.size() + 1 >= sizeof environmentBuffer) continue;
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
