#include "tagline/insertion.h"

#include "driver/commandline.h"
#include "driver/startup.h"
#include "driver/stops.h"
#include "support/console.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"
#include "tagline/tagfile.h"

NameFields nameFields;

namespace {

// Replaces the first occurrence of the two-character placeholder, found whatever its case.
Str replaceFirst(const Str& text, const Str& placeholder, const Str& value) {
  size_t p = upperCase(text).find(placeholder);
  if (p == 0) return text;
  return text.left(p - 1) + value + text.from(p + 1);
}

}  // namespace

void loadNameFields() {
  TextFile info;
  openRead(info, "msginf");
  checkIo();
  readLine(info, 255);
  checkIo();
  nameFields.fullName = readLine(info, 255);
  checkIo();
  close(info);
  checkIo();
  nameFields.fullName = properCase(nameFields.fullName);
  size_t p = nameFields.fullName.find(' ');
  nameFields.firstName = p > 1 ? nameFields.fullName.left(p - 1) : Str();
  nameFields.lastName = nameFields.fullName.from(p);
}

Str substitutePlaceholders(Str tagline, const NameFields& names) {
  tagline = replaceFirst(tagline, "@N", names.fullName);
  tagline = replaceFirst(tagline, "@F", names.firstName);
  tagline = replaceFirst(tagline, "@L", names.lastName);
  return tagline;
}

void appendTagline(const Str& tagline) {
  TextFile message;
  openAppend(message, messageFilePath);
  checkIo();
  if (blankLine) {
    writeLine(message, Str());
    checkIo();
  }
  writeLine(message, Str("MorBEL 1.30 - ") + trimRight(tagline));
  checkIo();
  close(message);
  checkIo();
}

// The message file that is the tag file under another name (a link, another drive letter) is
// refused like the tag file's own name: appending to it would break the tag file's records.
void insertTagline() {
  messageFilePath = joinedPath(normalizePath(messageFilePath));
  if (!fileExists(messageFilePath)) stopNotFound(messageFilePath);
  if (hasTagFileName(messageFilePath) || sameFile(messageFilePath, tagFilePath)) stopReservedName();
  nameFields = NameFields();
  if (fileExists("msginf")) loadNameFields();
  hideCursor();
  writeChar('\n');
  writeText("Adding a tagline to ");
  writeText(messageFilePath);
  writeText(" file");
  endLine();
  checkIo();
  Str tagline = pickRandomRecord(tagFilePath);
  if (!nameFields.fullName.empty()) tagline = substitutePlaceholders(tagline, nameFields).left(64);
  appendTagline(tagline);
  showCursor();
  endRun(0);
}
