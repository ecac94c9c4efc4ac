#include "support/stops.h"

#include "support/console.h"
#include "support/control_chars.h"
#include "support/paths.h"

namespace morbel {

namespace {

// A line feed, the text, the bell, a line end; then the run ends.
[[noreturn]] void stop(const Str& text, bool ring) {
  writeChar(lineFeed);
  writeText(text);
  if (ring) writeChar(bell);
  endLine();
  endRun(0);
}

}  // namespace

void stopUsage() { stop("Type MORBEL ? or MORBEL /H for help.", false); }

void stopNotFound(const Str& name) {
  writeChar(lineFeed);
  writeText("Path or file not found: ");
  writeText(name);
  writeChar(bell);
  endLine();
  endRun(0);
}

void stopReservedName() { stop("You can't use this filename.", true); }

void stopIfTagFile(const Str& path, const Str& tagFilePath) {
  if (hasTagFileName(path) || sameFile(path, tagFilePath)) stopReservedName();
}

}  // namespace morbel
