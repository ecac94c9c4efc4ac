#include "maintenance/import.h"

#include "maintenance/copy_progress.h"
#include "maintenance/percent.h"
#include "platform/buffer_sizes.h"
#include "platform/file_services.h"
#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/recordfile.h"
#include "support/stops.h"
#include "support/text.h"
#include "support/textfile.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

// The answer to "Append or Overwrite": O alone overwrites, any other key appends.
uint8_t askAppendOrOverwrite(const Str& tagFilePath) {
  writeChar('\n');
  writeText("Append or Overwrite ");
  writeText(tagFilePath);
  writeText(" file (A/o)? ");
  flush();
  uint8_t answer = upperChar(getKey()) == 'O' ? 'O' : 'A';
  writeChar(answer);
  endLine();
  checkIo();
  return answer;
}

// The records of the lines read, held to be written a run at a time. Each line is read
// straight into the place of its record, the records after it lent as room for the rest of a
// line of up to 255 characters (and for the spaces after one of 64); one that fits is padded in
// place, one that does not is left there and read over by the next line.
struct RecordRun {
  TagFile* tagFile = nullptr;
  uint16_t count = 0;    // records made
  uint16_t written = 0;  // of them, those handed to the tag file
  TagRecord records[platform::recordRunSize + 255 / tagRecordSize];
};

// Hands the records not yet written to the tag file (a failure is noted).
void writeHeldRecords(RecordRun& run) {
  if (run.written == run.count) return;
  writeRecords(*run.tagFile, run.records + run.written, static_cast<uint16_t>(run.count - run.written));
  run.written = run.count;
}

// Before each refill of the text buffer: so the records of every line read from the buffers
// before are with the host whenever the run waits on it for more text.
void writeHeldRecordsOf(void* run) { writeHeldRecords(*static_cast<RecordRun*>(run)); }

}  // namespace

// The line loop is where an import spends its time. Marked hot, as the compiler would otherwise
// take a function that never returns for one that seldom runs, and build its loop for size.
// Standard input is opened by the empty name and shown as "-", the name it was given by.
[[gnu::hot]] void importFromTextFile(const Str& argument, const Str& tagFilePath, uint8_t givenAnswer,
                                     bool fromStandardInput, bool newTagFile) {
  const Str sourcePath = fromStandardInput ? Str() : fullPath(argument);
  if (!fromStandardInput) {
    if (!fileExists(sourcePath, platform::Access::readOnly)) stopNotFound(sourcePath);
    stopIfTagFile(sourcePath, tagFilePath);
  } else {
    stopIfStreamIsTagFile(platform::standardInput, tagFilePath);
  }
  const Str shownPath = fromStandardInput ? Str("-") : sourcePath;
  // From standard input the question is not asked: without a terminal its key would be read
  // from the very text to import. The answer that keeps every tagline there is taken instead.
  if (fromStandardInput && givenAnswer == 0) givenAnswer = 'A';

  RecordFile measure;
  openRecords(measure, sourcePath, 1, platform::Access::readOnly);  // the source is only read
  checkIo();
  const uint64_t sourceSize = sizeInBytes(measure);
  checkIo();
  closeRecords(measure);
  checkIo();

  const bool tagFilePresent = fileExists(tagFilePath, platform::Access::readWrite);
  // A shared tag file that this user may not write is not asked about: the import could only
  // fail. A new one is, so that the question shows where it is made.
  if (tagFilePresent && !userMayWrite(tagFilePath)) stopTagFileShared(tagFilePath);
  uint8_t answer = 'O';
  if (tagFilePresent || newTagFile)
    answer = givenAnswer != 0 ? givenAnswer : askAppendOrOverwrite(tagFilePath);

  hideCursor();
  // The tag file is written under an exclusive lock, and an overwrite empties it only once the
  // lock is held: a run that reads or writes it meanwhile finishes first. A tag file that did not
  // pass the test is created (over a read-only one, that fails with 5).
  // A tag file that did not pass the test is made as a new file; one that is there now is asked
  // about as a tag file that was there.
  TagFile tagFile;
  // A tag file of this user's own, the first: its directory is made only now that the import
  // goes on (platform::makeOwnDataDirectory), so that an answer that ends the run leaves none.
  // One that cannot be made after all leaves the tag file to fail as a path not found.
  if (newTagFile && !tagFilePresent) platform::makeOwnDataDirectory();
  if (tagFilePresent) {
    openTagFile(tagFile, tagFilePath);
  } else if (!createNewTagFile(tagFile, tagFilePath)) {
    if (fileExists(tagFilePath, platform::Access::readWrite)) {
      showCursor();
      answer = givenAnswer != 0 ? givenAnswer : askAppendOrOverwrite(tagFilePath);
      hideCursor();
      openTagFile(tagFile, tagFilePath);
    } else {
      createTagFile(tagFile, tagFilePath);
    }
  }
  checkIo();
  lockTagFile(tagFile, platform::LockKind::exclusive);
  checkIo();
  if (answer == 'O') {
    emptyTagFile(tagFile);
    checkIo();
  }
  TextFile source;
  openTextRead(source, sourcePath);
  checkIo();
  CopyProgress progress = beginCopy("Reading ", shownPath);
  seekRecord(tagFile, recordCount(tagFile));
  checkIo();

  // The figure: either the bytes read so far over the size, or (as the DOS program counts) each
  // line's length and 2 for its CR LF over the size, in 32 bits. It is drawn when it changes,
  // which leaves the screen as drawing it after every line does.
  const bool countBytesRead = platform::textConvention().figureCountsBytesRead;
  ByteFigure byteFigure;
  byteFigure.total = sourceSize;
  int32_t bytesRead = 0;
  uint64_t taglinesAdded = 0;
  // The records are handed to the tag file when the run is full, before every refill of the
  // text buffer, before a figure is drawn (what it shows as done is in the file) and before a
  // break ends the run, and at the end.
  RecordRun run;
  run.tagFile = &tagFile;
  source.beforeRefill = writeHeldRecordsOf;
  source.beforeRefillContext = &run;
  while (!atEnd(source)) {
    checkIo();
    if (run.written == run.count) run.count = run.written = 0;
    uint8_t* const slot = run.records[run.count].bytes;
    const uint8_t length = readLineInto(source, slot, 255);
    checkIo();
    bytesRead = static_cast<int32_t>(static_cast<uint32_t>(bytesRead) + length + 2);
    if (length <= tagRecordSize) {
      // Spaces from the line's end on, a fixed 64 of them, into the record and the room after
      // it: a length known at compile time, stored in a few moves.
      uint8_t* const pad = slot + length;
      for (uint8_t i = 0; i < tagRecordSize; ++i) pad[i] = ' ';
      ++run.count;
      ++taglinesAdded;
      if (run.count == platform::recordRunSize) {
        writeHeldRecords(run);
        checkIo();
      }
    }
    const int32_t figure = countBytesRead
                               ? followBytes(byteFigure, bytesTaken(source))
                               : percentOf(bytesRead, static_cast<int32_t>(sourceSize));
    const auto handOn = [&run] {
      writeHeldRecords(run);
      checkIo();
    };
    if (figureChanges(progress, figure, handOn)) {
      handOn();
      showFigure(progress, figure);
    }
  }
  checkIo();
  writeHeldRecords(run);
  checkIo();
  // Read to its end, the source is done, whatever its size said (a file of /sys or /proc holds
  // less or more than its size, a pipe or a device has none): the figure that counts the bytes
  // read ends at 100.
  if (countBytesRead && figureChanges(progress, 100)) showFigure(progress, 100);
  closeTagFile(tagFile);
  checkIo();
  closeText(source);
  checkIo();
  endCopy(taglinesAdded);
}

}  // namespace morbel
