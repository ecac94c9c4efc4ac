#include "tagline/print.h"

#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/text.h"
#include "support/textfile.h"
#include "support/utf8.h"
#include "tagline/insertion.h"
#include "tagline/tagfile.h"

namespace morbel {

// The line is the one the insertion appends, written in one piece at the end: a failure before
// it leaves standard output empty rather than holding half a signature.
void printTagline(const Str& tagFilePath) {
  NameFields names;
  loadNameFields(names);
  TagRecord recordBuffer;
  pickRandomRecord(tagFilePath, recordBuffer);
  Str tagline = recordToText(recordBuffer);
  if (!names.fullName.empty()) {
    tagline = substitutePlaceholders(tagline, names);
    tagline = tagline.left(platform::textConvention().utf8 ? wholeCharacterCut(tagline, tagRecordSize)
                                                           : tagRecordSize);
  }
  TextFile out;
  openTextCreate(out, Str());
  checkIo();
  writeLine(out, Str("MorBEL 1.30 - ") + trimRight(tagline));
  checkIo();
  closeText(out);
  checkIo();
  endRun(0);
}

}  // namespace morbel
