#include "tagline/insertion.h"

#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "support/textfile.h"
#include "support/utf8.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

// Replaces the first occurrence of the two-character placeholder, found whatever its case.
Str replaceFirst(const Str& text, const Str& placeholder, const Str& value) {
  size_t p = upperCase(text).find(placeholder);
  if (p == 0) return text;
  return text.left(p - 1) + value + text.from(p + 1);
}

// The tagline with the names filled in, back to the 64 bytes of a record; UTF-8 text is cut
// before a character that would be split.
Str cutToRecord(const Str& tagline) {
  return tagline.left(platform::textConvention().utf8 ? wholeCharacterCut(tagline, tagRecordSize) : tagRecordSize);
}

// The insertion once the message file has passed its tests: the names, the line on the console,
// the tagline drawn and appended. Kept apart from the tests so that the name fields and the
// record do not sit on the stack under the path normalisation.
[[noreturn]] __attribute__((noinline)) void addTagline(const Str& tagFilePath,
                                                       const Str& messageFilePath, bool blankLine) {
  NameFields names;
  loadNameFields(names);
  hideCursor();
  writeChar('\n');
  writeText("Adding a tagline to ");
  writeText(messageFilePath);
  writeText(" file");
  endLine();
  checkIo();
  TagRecord recordBuffer;
  pickRandomRecord(tagFilePath, recordBuffer);
  Str tagline = recordToText(recordBuffer);
  if (!names.fullName.empty()) tagline = cutToRecord(substitutePlaceholders(tagline, names));
  appendTagline(messageFilePath, blankLine, tagline);
  showCursor();
  endRun(0);
}

}  // namespace

// Neither this nor appendTagline is inlined into addTagline: their text files then take the same
// place on its stack, and a short run touches fewer pages of memory.
__attribute__((noinline)) void loadNameFields(NameFields& names) {
  TextFile info;
  if (!openTextReadIfThere(info, "msginf")) return;
  readLine(info, 255);
  checkIo();
  names.fullName = readLine(info, 255);
  checkIo();
  closeText(info);
  checkIo();
  names.fullName = platform::textConvention().utf8 ? properCaseUtf8(names.fullName) : properCase(names.fullName);
  size_t p = names.fullName.find(' ');
  names.firstName = p > 1 ? names.fullName.left(p - 1) : Str();
  names.lastName = names.fullName.from(p);
}

Str substitutePlaceholders(Str tagline, const NameFields& names) {
  tagline = replaceFirst(tagline, "@N", names.fullName);
  tagline = replaceFirst(tagline, "@F", names.firstName);
  tagline = replaceFirst(tagline, "@L", names.lastName);
  return tagline;
}

__attribute__((noinline)) void appendTagline(const Str& messageFilePath, bool blankLine,
                                             const Str& tagline) {
  TextFile message;
  openTextAppend(message, messageFilePath);
  checkIo();
  if (blankLine) {
    writeLine(message, Str());
    checkIo();
  }
  writeLine(message, Str("MorBEL 1.30 - ") + trimRight(tagline));
  checkIo();
  closeText(message);
  checkIo();
}

void insertTagline(const Str& tagFilePath, const Str& messageFilePath, bool blankLine) {
  const Str path = fullPath(messageFilePath);
  if (!fileExists(path, platform::Access::write)) stopNotFound(path);
  stopIfTagFile(path, tagFilePath);
  addTagline(tagFilePath, path, blankLine);
}

}  // namespace morbel
