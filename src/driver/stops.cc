/*
 * Writes the help screen or a one-line refusal to the console, then hands over to endRun, so
 * nothing placed after a call to these functions is reached.
 */
#include "driver/stops.h"

#include "support/console.h"

namespace {

constexpr uint8_t lineFeed = 10;
constexpr uint8_t bell = 7;

// The bare line feed comes first, so the empty line stands above the text; endLine then finishes
// the text's own line.
void line(bool emptyLineAbove, const char* text) {
  if (emptyLineAbove) writeChar(lineFeed);
  writeText(text);
  endLine();
}

}  // namespace

void showHelp() {
  line(true, "Syntax : MORBEL [/F D:\\PATH\\FILE.EXT] [/B]");
  line(true, "Options: /F FILE.EXT  Adds a tagline to FILE.EXT");
  line(false, "         /B           Adds a blank line before tagline");
  line(true, "Others options:");
  line(true, "Syntax : MORBEL [/A D:\\PATH\\FILE.EXT] or [/C D:\\PATH\\FILE.EXT]");
  line(true, "Options: /A FILE.EXT  Append MORBEL.TAG file from a ASCII file");
  line(false, "         /C FILE.EXT  Create a ASCII file from MORBEL.TAG file");
  endRun(0);
}

void stopUsage() {
  line(true, "Type MORBEL ? or MORBEL /H for help.");
  endRun(0);
}

void stopNotFound(const Str& name) {
  // Written piece by piece instead of through line, because the bell goes out before the line
  // ends.
  writeChar(lineFeed);
  writeText("Path or file not found: ");
  writeText(name);
  writeChar(bell);
  endLine();
  endRun(0);
}

void stopReservedName() {
  writeChar(lineFeed);
  writeText("You can't use this filename.");
  writeChar(bell);
  endLine();
  endRun(0);
}
