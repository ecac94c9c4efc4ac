// The text and record files over arbitrary bytes on a scratch drive, as the Linux host keeps text.
// The first input byte is the maximum line length, the rest the file's content. Checked against
// reference forms of the rules: the lines read (a line ends at CR LF, a lone CR or a lone LF, a
// Ctrl-Z ends the text, a longer line is cut and its rest passed over) and the bytes they took,
// the append (cut before the first Ctrl-Z of the last 128 bytes, the new line ending as the last
// line end before the cut does, LF when those bytes hold none), the bytes written (exactly the
// text, in any split), and the record count.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/io_failure.h"
#include "support/recordfile.h"
#include "support/textfile.h"

using morbel::atEnd;
using morbel::bytesTaken;
using morbel::closeRecords;
using morbel::closeText;
using morbel::ioError;
using morbel::moveToRecord;
using morbel::openRecords;
using morbel::openTextAppend;
using morbel::openTextCreate;
using morbel::openTextRead;
using morbel::readLine;
using morbel::readRecordBytes;
using morbel::RecordFile;
using morbel::sizeInRecords;
using morbel::takeIoError;
using morbel::TextFile;
using morbel::writeLine;
using morbel::writeString;

namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char ctrlZ = '\x1a';

std::vector<std::string> referenceLines(const std::string& content, size_t maximum) {
  const size_t end = std::min(content.find(ctrlZ), content.size());
  std::vector<std::string> lines;
  size_t position = 0;
  while (position < end) {
    const size_t start = position;
    while (position < end && position - start < maximum && content[position] != carriageReturn &&
           content[position] != lineFeed) {
      ++position;
    }
    lines.push_back(content.substr(start, position - start));
    while (position < end) {
      const char c = content[position++];
      if (c == lineFeed) break;
      if (c == carriageReturn) {
        if (position < end && content[position] == lineFeed) ++position;
        break;
      }
    }
  }
  return lines;
}

std::string referenceAppend(const std::string& content, const std::string& line) {
  const size_t start = content.size() > 128 ? content.size() - 128 : 0;
  const size_t mark = content.find(ctrlZ, start);
  const std::string kept = content.substr(0, mark == std::string::npos ? content.size() : mark);
  const size_t last = kept.find_last_of("\r\n");
  std::string lineEnd = "\n";
  if (last != std::string::npos && last >= start) {
    lineEnd = kept[last] == carriageReturn ? "\r" : last > 0 && kept[last - 1] == carriageReturn ? "\r\n" : "\n";
  }
  return kept + line + lineEnd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUpScratchDrive();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int freeBefore = fuzz::lowestFreeDescriptor();
  const uint8_t maximum = data[0];
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);

  // Reading lines.
  fuzz::writeHostFile("WORK/IN.TXT", content.data(), content.size());
  const std::vector<std::string> expected = referenceLines(content, maximum);
  TextFile in;
  openTextRead(in, "C:\\WORK\\IN.TXT");
  FUZZ_CHECK(ioError() == 0);
  size_t count = 0;
  while (!atEnd(in)) {
    FUZZ_CHECK(count < expected.size());
    FUZZ_CHECK(fuzz::toString(readLine(in, maximum)) == expected[count]);
    ++count;
  }
  FUZZ_CHECK(count == expected.size());
  FUZZ_CHECK(readLine(in, maximum).empty() && atEnd(in));
  FUZZ_CHECK(bytesTaken(in) == std::min(content.find(ctrlZ), content.size()));
  closeText(in);

  // Appending a line.
  const std::string added = "MorBEL 1.30 - " + content.substr(0, std::min<size_t>(content.size(), 64));
  fuzz::writeHostFile("WORK/APPEND.TXT", content.data(), content.size());
  TextFile message;
  openTextAppend(message, "C:\\WORK\\APPEND.TXT");
  writeLine(message, fuzz::toStr(added.data(), added.size()));
  closeText(message);
  FUZZ_CHECK(ioError() == 0);
  FUZZ_CHECK(fuzz::readHostFile("WORK/APPEND.TXT") == referenceAppend(content, added));

  // Writing the content back in pieces of the maximum's length (at least 1).
  TextFile out;
  openTextCreate(out, "C:\\WORK\\OUT.TXT");
  const size_t piece = maximum == 0 ? 1 : maximum;
  for (size_t at = 0; at < content.size(); at += piece) {
    const std::string part = content.substr(at, piece);
    writeString(out, fuzz::toStr(part.data(), part.size()));
  }
  closeText(out);
  FUZZ_CHECK(ioError() == 0);
  FUZZ_CHECK(fuzz::readHostFile("WORK/OUT.TXT") == content);

  // The record count and the last whole record.
  RecordFile records;
  const uint16_t recordSize = static_cast<uint16_t>(maximum == 0 ? 1 : maximum);
  openRecords(records, "C:\\WORK\\IN.TXT", recordSize);
  const uint64_t whole = sizeInRecords(records);
  FUZZ_CHECK(whole == content.size() / recordSize);
  uint8_t record[255];
  if (whole > 0) {
    moveToRecord(records, whole - 1);
    readRecordBytes(records, record);
    FUZZ_CHECK(ioError() == 0);
    FUZZ_CHECK(std::string(reinterpret_cast<char*>(record), recordSize) ==
               content.substr(static_cast<size_t>(whole - 1) * recordSize, recordSize));
  }
  readRecordBytes(records, record);  // past the last whole record
  FUZZ_CHECK(takeIoError() == 100);
  closeRecords(records);
  FUZZ_CHECK(ioError() == 0);

  FUZZ_CHECK(fuzz::lowestFreeDescriptor() == freeBefore);
  return 0;
}
