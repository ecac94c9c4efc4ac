#include "maintenance/export.h"

#include "maintenance/copy_progress.h"
#include "maintenance/percent.h"
#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "support/textfile.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

constexpr uint16_t codeReadPastEnd = 100;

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

// The record loop is where an export spends its time. Marked hot, as the compiler would otherwise
// take a function that never returns for one that seldom runs, and build its loop for size.
// Standard output is opened by the empty name and shown as "-", the name it was given by.
[[gnu::hot]] void exportToTextFile(const Str& argument, const Str& tagFilePath, uint8_t givenAnswer,
                                   bool toStandardOutput) {
  Str targetPath;
  bool targetThere = false;
  if (!toStandardOutput) {
    PathParts target = normalizePath(argument);
    targetPath = joinedPath(target);
    if (!directoryExists(target.directory) || target.nameExt == Str("*.*")) stopNotFound(targetPath);
    stopIfTagFile(targetPath, tagFilePath);
    targetThere = fileExists(targetPath, platform::Access::write);
    if (targetThere && (givenAnswer != 0 ? givenAnswer : askOverwrite(targetPath)) == 'N') endRun(0);
  } else {
    stopIfStreamIsTagFile(platform::standardOutput, tagFilePath);
  }
  const Str shownPath = toStandardOutput ? Str("-") : targetPath;

  hideCursor();
  TagFile tagFile;
  openTagFileToRead(tagFile, tagFilePath);
  checkIo();
  // Read under a shared lock: an import into the tag file finishes first, or waits.
  lockTagFile(tagFile, platform::LockKind::shared);
  checkIo();
  // A target that was not there is made as a new file. One that appeared meanwhile (while the
  // run waited for the tag file) is asked about as a target that was there; one that still does
  // not count as there (read-only) is created over, which fails as it always did.
  TextFile text;
  if (toStandardOutput) {
    openTextCreate(text, Str());
  } else if (targetThere || !openTextCreateNew(text, targetPath)) {
    if (!targetThere && fileExists(targetPath, platform::Access::readWrite)) {
      showCursor();
      if ((givenAnswer != 0 ? givenAnswer : askOverwrite(targetPath)) == 'N') endRun(0);
      hideCursor();
    }
    openTextCreate(text, targetPath);
  }
  checkIo();
  CopyProgress progress = beginCopy("Creating ", shownPath);
  const uint64_t count = recordCount(tagFile);
  checkIo();
  // The figure is drawn when it changes, which leaves the screen as drawing it after every
  // record does; before it changes, the lines written so far are written out. It is the record
  // number over the count: in 32-bit signed arithmetic as the DOS program has it, or exact. The
  // records are read a run at a time (platform::recordRunSize), and the count is taken again
  // with every run; the lines of the records that came are written before a failure stops.
  const bool exactFigure = platform::textConvention().figureCountsBytesRead;
  TagRecord run[platform::recordRunSize];
  CountFigure countFigure;
  ByteFigure recordFigure;
  uint64_t number = 0;
  while (number < count) {
    const uint64_t left = count - number;
    const uint16_t asked = left < platform::recordRunSize ? static_cast<uint16_t>(left) : platform::recordRunSize;
    const uint16_t got = readRecords(tagFile, run, asked);
    const uint64_t total = recordCount(tagFile);
    if (exactFigure && total != recordFigure.total) recordFigure = ByteFigure{total, 0, 0};
    for (uint16_t i = 0; i < got; ++i) {
      const uint8_t* bytes = run[i].bytes;
      writeLineOf(text, bytes, lengthWithoutTrailingSpaces(bytes, tagRecordSize), tagRecordSize);
      checkIo();
      ++number;
      const int32_t figure =
          exactFigure ? followBytes(recordFigure, number)
                      : followCount(countFigure, static_cast<int32_t>(number), static_cast<int32_t>(total));
      if (!figureChanges(progress, figure)) continue;
      writeOutText(text);
      checkIo();
      showFigure(progress, figure);
    }
    checkIo();
    // A record not there in whole: the file was cut while it was read.
    if (got < asked) noteIoError(codeReadPastEnd);
    checkIo();
  }
  closeTagFile(tagFile);
  checkIo();
  closeText(text);
  checkIo();
  endCopy(count);
}

}  // namespace morbel
