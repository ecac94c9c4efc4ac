/*
 * Tests the lines of a text source against the rules an import applies and prints those that fail,
 * without writing to the tag file. The records already stored are entered in a table first; then
 * each source line is read, tested and, if need be, reported through one shared routine. Each step
 * is followed by checkIo, so a failure is dealt with before its result is used. The exit status
 * follows from whether a line was reported.
 */
#include "maintenance/check.h"

#include "maintenance/record_scan.h"
#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/textfile.h"
#include "support/utf8.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

constexpr uint16_t runRecords = 256;

void report(TextFile& out, uint64_t lineNumber, const Str& reason, const Str& line) {
  Str head = decimal(lineNumber);
  head.append(Str(": "));
  head.append(reason);
  head.append(Str(": "));
  // Written apart from the line, since a line of 255 characters already fills a Str and leaves no
  // room for the head.
  writeString(out, head);
  checkIo();
  writeLine(out, line);
  checkIo();
}

}  // namespace

bool validUtf8(const Str& text) {
  size_t i = 0;
  while (i < text.length) {
    // Given only the bytes that remain, so a sequence cut off by the end of the text is not
    // completed from what lies behind it.
    const Utf8Character character = utf8At(text.chars + i, text.length - i);
    if (character.kind != Utf8::character) return false;
    i += character.length;
  }
  return true;
}

// The tag file's records go into a table of their hashes first, under a shared lock held to the
// end, so that the answer "already there" holds for the file as it is while the run looks.
// Without a tag file (none yet), the lines are checked on their own.
void checkBeforeImport(const Str& argument, bool fromStandardInput, const Str& tagFilePath) {
  const Str sourcePath = fromStandardInput ? Str() : fullPath(argument);
  if (!fromStandardInput) {
    if (!fileExists(sourcePath, platform::Access::readOnly)) stopNotFound(sourcePath);
    stopIfTagFile(sourcePath, tagFilePath);
  }
  const bool utf8 = platform::textConvention().utf8;
  const bool withTagFile = !tagFilePath.empty();

  TagFile tagFile;
  RecordTable table;
  if (withTagFile) {
    openTagFileToRead(tagFile, tagFilePath);
    checkIo();
    lockTagFile(tagFile, platform::LockKind::shared);
    checkIo();
    // The division drops an incomplete record at the end: with 64-byte records, 200 bytes count as
    // 3.
    const uint64_t count = sizeInBytes(tagFile.records) / tagRecordSize;
    checkIo();
    makeRecordTable(table, count);
    checkIo();
    TagRecord run[runRecords];
    uint64_t number = 0;
    while (number < count) {
      const uint16_t got = readRecords(tagFile, run, runRecords);
      checkIo();
      if (got == 0) break;
      for (size_t i = 0; i < got; ++i, ++number) {
        // The result is ignored, as repeats within the tag file do not matter here.
        findOrEnter(table, tagFile, run[i], recordHash(run[i]), number, true);
        checkIo();
      }
    }
  }

  TextFile source;
  openTextRead(source, sourcePath);
  checkIo();
  TextFile out;
  openTextCreate(out, Str());
  checkIo();
  uint64_t lineNumber = 0;
  bool listed = false;
  while (!atEnd(source)) {
    checkIo();
    const Str line = readLine(source, 255);
    checkIo();
    ++lineNumber;
    // No continue here: a line that is also too long or already stored is listed a second time for
    // that reason.
    if (utf8 && !validUtf8(line)) {
      report(out, lineNumber, "not UTF-8", line);
      listed = true;
    }
    if (line.length > tagRecordSize) {
      Str reason("too long, ");
      // Reading stops at 255, so that length may stand for a longer line; 254 is exact.
      reason.append(line.length == Str::capacity ? Str("255 or more") : decimal(line.length));
      reason.append(Str(" bytes"));
      report(out, lineNumber, reason, line);
      listed = true;
      continue;
    }
    const TagRecord record = recordFromLine(line);
    // Looked up but not entered, so a line that only repeats an earlier source line is not listed.
    if (withTagFile && findOrEnter(table, tagFile, record, recordHash(record), 0, false) != UINT64_MAX) {
      report(out, lineNumber, "already in the tag file", line);
      listed = true;
    }
    checkIo();
  }
  checkIo();
  closeText(source);
  checkIo();
  closeText(out);
  checkIo();
  if (withTagFile) {
    closeTagFile(tagFile);
    checkIo();
  }
  endRun(listed ? 1 : 0);
}

}  // namespace morbel
