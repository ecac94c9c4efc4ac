/*
 * Takes the tagline out of a message file and appends it to the tag file unless an equal record is
 * there already. The message is read to its end and closed before the tag file is opened, each
 * line passing through takeLine, which keeps its state in one TaglineSearch. The trimmed result
 * must be 1 to 64 bytes long. Every outcome reported through say ends the run: status 1 when there
 * is no usable tagline, 0 when it was added or already present.
 */
#include "maintenance/take.h"

#include "maintenance/record_scan.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "support/textfile.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

constexpr uint16_t runRecords = 256;

// Never returns, so callers need no branch after it; the tag file must be closed before the call.
[[noreturn]] void say(const Str& first, const Str& second, uint8_t status) {
  writeChar('\n');
  writeText(first);
  writeText(second);
  endLine();
  checkIo();
  showCursor();
  endRun(status);
}

// True when a record of the open tag file equals record.
bool holdsRecord(TagFile& tagFile, const TagRecord& record) {
  // 256 records of 64 bytes put 16 KiB on the stack.
  TagRecord run[runRecords];
  seekRecord(tagFile, 0);
  checkIo();
  while (true) {
    const uint16_t count = readRecords(tagFile, run, runRecords);
    checkIo();
    if (count == 0) return false;
    for (size_t i = 0; i < count; ++i) {
      if (__builtin_memcmp(run[i].bytes, record.bytes, tagRecordSize) == 0) return true;
    }
  }
}

}  // namespace

// A "... " line is only a candidate until a tear or origin line follows it; a later pair replaces
// an earlier one, so the last in the message wins. A "MorBEL 1.30 - " line counts only while no
// candidate has been confirmed, and a later confirmation overrides it.
void takeLine(TaglineSearch& search, const Str& line) {
  if (line.startsWith("... ")) {
    search.dotted = line.from(4);
    search.dottedSeen = true;
  } else if (line == Str("---") || line.startsWith("--- ") || line.startsWith(" * Origin:")) {
    if (search.dottedSeen) {
      search.tagline = search.dotted;
      search.fromTearLine = true;
      search.found = true;
    }
  }
  if (!search.fromTearLine && line.startsWith("MorBEL 1.30 - ")) {
    search.tagline = line.from(14);
    search.found = true;
  }
}

void takeTagline(const Str& argument, const Str& tagFilePath) {
  const Str messagePath = fullPath(argument);
  if (!fileExists(messagePath, platform::Access::readOnly)) stopNotFound(messagePath);
  stopIfTagFile(messagePath, tagFilePath);

  TextFile message;
  openTextRead(message, messagePath);
  checkIo();
  TaglineSearch search;
  while (!atEnd(message)) {
    checkIo();
    const Str line = readLine(message, 255);
    checkIo();
    takeLine(search, line);
  }
  checkIo();
  closeText(message);
  checkIo();
  // Trimmed before it is measured: 64 bytes followed by spaces still fit, and a line of spaces
  // alone counts as no tagline.
  const Str tagline = trimRight(search.tagline);
  if (!search.found || tagline.empty()) say("No tagline in ", messagePath, 1);
  if (tagline.length > tagRecordSize) {
    say(Str("Too long for a tagline (") + decimal(tagline.length) + Str(" bytes, at most 64): "),
        tagline, 1);
  }

  const bool tagFilePresent = fileExists(tagFilePath, platform::Access::readWrite);
  if (tagFilePresent && !userMayWrite(tagFilePath)) stopTagFileShared(tagFilePath);
  hideCursor();
  // Under an exclusive lock, as an import writes: the test and the append are one step for
  // every other run. A tag file not there yet is made as a new file.
  TagFile tagFile;
  // With the file present, creation is not tried; when creation returns false, the file is opened
  // instead.
  if (tagFilePresent || !createNewTagFile(tagFile, tagFilePath))
    openTagFile(tagFile, tagFilePath);
  checkIo();
  lockTagFile(tagFile, platform::LockKind::exclusive);
  checkIo();
  const TagRecord record = recordFromLine(tagline);
  if (holdsRecord(tagFile, record)) {
    closeTagFile(tagFile);
    checkIo();
    say(Str("Already in ") + tagFilePath + Str(": "), tagline, 0);
  }
  // The search moved the file's position, so it is set behind the last record before writing.
  seekRecord(tagFile, recordCount(tagFile));
  checkIo();
  writeRecord(tagFile, record);
  checkIo();
  closeTagFile(tagFile);
  checkIo();
  say(Str("Added to ") + tagFilePath + Str(": "), tagline, 0);
}

}  // namespace morbel
