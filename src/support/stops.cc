/*
 * Writes the message of a refusal to the console and ends the run with the host's status for it.
 * The two tag file checks return when the file is another one, and otherwise end in the reserved
 * name refusal.
 */
#include "support/stops.h"

#include "support/console.h"
#include "support/control_chars.h"
#include "support/paths.h"

#include "platform/process.h"

namespace morbel {

namespace {

// A line feed, the text, the bell, a line end; then the run ends with the refusal's status.
[[noreturn]] void stop(const Str& text, bool ring, platform::Refusal refusal) {
  writeChar(lineFeed);
  writeText(text);
  if (ring) writeChar(bell);
  endLine();
  endRun(platform::refusalStatus(refusal));
}

}  // namespace

void stopUsage() { stop("Type MORBEL ? or MORBEL /H for help.", false, platform::Refusal::usage); }

void stopNotFound(const Str& name) {
  writeChar(lineFeed);
  // Text and name are written apart: joined in one Str, a name of more than 231 characters would
  // be cut.
  writeText("Path or file not found: ");
  writeText(name);
  writeChar(bell);
  endLine();
  endRun(platform::refusalStatus(platform::Refusal::notFound));
}

void stopTagFileShared(const Str& path) {
  writeChar(lineFeed);
  writeText("You may not change the shared tag file ");
  writeText(path);
  writeChar('.');
  writeChar(bell);
  endLine();
  writeText("Import into one of your own: see \"Your own tag database\" in the manual.");
  endLine();
  endRun(platform::refusalStatus(platform::Refusal::tagFileShared));
}

void stopReservedName() { stop("You can't use this filename.", true, platform::Refusal::reservedName); }

void stopIfTagFile(const Str& path, const Str& tagFilePath) {
  // The name test also covers a file that does not exist yet, which sameFile cannot match. It
  // needs the upper-case full path.
  if (hasTagFileName(path) || sameFile(path, tagFilePath)) stopReservedName();
}

void stopIfStreamIsTagFile(platform::FileHandle stream, const Str& tagFilePath) {
  if (streamIsFile(stream, tagFilePath)) stopReservedName();
}

}  // namespace morbel
