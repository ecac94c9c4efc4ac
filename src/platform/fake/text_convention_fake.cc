// The text convention of the in-memory machine: DOS's, unless a test gives it another.
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/text_convention.h"

namespace platform {

namespace fake {

namespace {

TextConvention convention = dosText;

}  // namespace

void resetTextConvention() { convention = dosText; }

void setTextConvention(const TextConvention& chosen) { convention = chosen; }

}  // namespace fake

const TextConvention& textConvention() { return fake::convention; }

// The letter case of Latin-1 and Latin Extended-A (U+00C0 to U+017F), the letters of the names
// the runs use, by Unicode's simple mappings; the machine keeps no tables of other scripts, and
// none where its text is not UTF-8.
uint32_t letterInCase(uint32_t codePoint, LetterCase wanted) {
  if (!fake::convention.utf8) return codePoint;
  const bool upper = wanted == LetterCase::upper;
  if (codePoint == 0x130) return upper ? codePoint : 'i';    // I with dot above
  if (codePoint == 0x131) return upper ? 'I' : codePoint;    // dotless i
  if (codePoint == 0x17F) return upper ? 'S' : codePoint;    // long s
  if (codePoint == 0xFF) return upper ? 0x178 : codePoint;   // y with diaeresis
  if (codePoint == 0x178) return upper ? codePoint : 0xFF;
  if (codePoint >= 0xC0 && codePoint <= 0xFE && codePoint != 0xD7 && codePoint != 0xF7 && codePoint != 0xDF) {
    const bool isUpper = codePoint < 0xE0;
    return isUpper == upper ? codePoint : upper ? codePoint - 0x20 : codePoint + 0x20;
  }
  // Pairs, the capital first: from U+0100 on even, from U+0139 to U+0148 and U+0179 on odd.
  const bool oddPairs = (codePoint >= 0x139 && codePoint <= 0x148) || (codePoint >= 0x179 && codePoint <= 0x17E);
  const bool evenPairs = (codePoint >= 0x100 && codePoint <= 0x137) || (codePoint >= 0x14A && codePoint <= 0x177);
  if (!oddPairs && !evenPairs) return codePoint;
  const bool isUpper = (codePoint % 2 == 0) == evenPairs;
  return isUpper == upper ? codePoint : upper ? codePoint - 1 : codePoint + 1;
}

}  // namespace platform
