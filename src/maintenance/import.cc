#include "maintenance/import.h"

#include "driver/startup.h"
#include "driver/stops.h"
#include "maintenance/percent.h"
#include "support/console.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"
#include "tagline/tagfile.h"

namespace {

// The answer to "Append or Overwrite": O alone overwrites, any other key appends.
uint8_t askAppendOrOverwrite() {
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

}  // namespace

void importFromTextFile(const Str& argument) {
  Str sourcePath = joinedPath(normalizePath(argument));
  if (!fileExists(sourcePath)) stopNotFound(sourcePath);
  // The tag file under another name (a link, another drive letter) is refused like its own name.
  if (hasTagFileName(sourcePath) || sameFile(sourcePath, tagFilePath)) stopReservedName();

  RecordFile measure;
  openExisting(measure, sourcePath, 1);
  checkIo();
  int32_t sourceSize = sizeInRecords(measure);
  checkIo();
  close(measure);
  checkIo();

  uint8_t answer = 'O';
  if (fileExists(tagFilePath)) answer = askAppendOrOverwrite();

  hideCursor();
  if (answer == 'O') {
    createTagFile(tagFilePath);
  } else {
    openTagFile(tagFilePath);
  }
  checkIo();
  TextFile source;
  openRead(source, sourcePath);
  checkIo();
  writeChar('\n');
  writeText("Reading ");
  writeText(sourcePath);
  writeText(" file... ");
  checkIo();
  beginProgress();
  checkIo();
  seekRecord(recordCount());
  checkIo();

  int32_t bytesRead = 0;
  int32_t taglinesAdded = 0;
  while (!atEnd(source)) {
    checkIo();
    Str line = readLine(source, 255);
    checkIo();
    bytesRead = static_cast<int32_t>(static_cast<uint32_t>(bytesRead) + line.length + 2);
    if (line.length <= tagRecordSize) {
      recordBuffer = recordFromLine(line);
      writeRecord();
      checkIo();
      ++taglinesAdded;
    }
    showProgress(percentOf(bytesRead, sourceSize));
    checkIo();
  }
  checkIo();
  closeTagFile();
  checkIo();
  close(source);
  checkIo();

  writeText("\r\n\n");
  writeNumber(taglinesAdded, 0);
  writeText(" taglines processed.");
  endLine();
  checkIo();
  showCursor();
  endRun(0);
}
