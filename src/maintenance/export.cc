#include "maintenance/export.h"

#include "driver/startup.h"
#include "driver/stops.h"
#include "maintenance/percent.h"
#include "support/console.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"
#include "tagline/tagfile.h"

namespace {

// " already exist. Overwrite (y/n)? " with one bell; keys other than Y and N are ignored.
uint8_t askOverwrite(const Str& targetPath) {
  writeChar('\n');
  writeText(targetPath);
  writeText(" already exist. Overwrite (y/n)? ");
  writeChar(7);
  flush();
  uint8_t answer = 0;
  do {
    answer = upperChar(getKey());
  } while (answer != 'Y' && answer != 'N');
  writeChar(answer);
  endLine();
  checkIo();
  return answer;
}

}  // namespace

void exportToTextFile(const Str& argument) {
  PathParts target = normalizePath(argument);
  Str targetPath = joinedPath(target);
  if (!directoryExists(target.directory) || target.nameExt == Str("*.*")) stopNotFound(targetPath);
  // The tag file under another name (a link, another drive letter) is refused like its own name:
  // creating the target would empty the tag file.
  if (hasTagFileName(targetPath) || sameFile(targetPath, tagFilePath)) stopReservedName();
  if (fileExists(targetPath) && askOverwrite(targetPath) == 'N') endRun(0);

  hideCursor();
  openTagFile(tagFilePath);
  checkIo();
  TextFile text;
  openCreate(text, targetPath);
  checkIo();
  writeChar('\n');
  writeText("Creating ");
  writeText(targetPath);
  writeText(" file... ");
  checkIo();
  beginProgress();
  checkIo();
  int32_t count = recordCount();
  checkIo();
  for (int32_t number = 1; number <= count; ++number) {
    readRecord();
    checkIo();
    writeLine(text, trimRight(recordToText(recordBuffer)));
    checkIo();
    int32_t total = recordCount();
    checkIo();
    showProgress(percentOf(number, total));
    checkIo();
  }
  closeTagFile();
  checkIo();
  close(text);
  checkIo();

  writeText("\r\n\n");
  writeNumber(count, 0);
  writeText(" taglines processed.");
  endLine();
  checkIo();
  showCursor();
  endRun(0);
}
