// What the import and the export share: the line that names the file being read or made, with
// its live figure, drawn only when it changes, and the summary that ends the run.
#pragma once
#include <stdint.h>

#include "platform/breaks.h"
#include "support/console.h"
#include "support/str.h"

namespace morbel {

struct CopyProgress {
  ProgressDisplay field;
  int32_t shown = -1;  // nothing drawn yet: the field holds its three spaces
};

// A line feed, what is done ("Reading ", "Creating "), the path and " file... ", then the field
// of the figure; each check follows.
CopyProgress beginCopy(const char* doing, const Str& path);

// True when figure is another than the one shown: the caller then writes out what it has done
// so far and calls showFigure, so that what the screen shows as done is in the files. When the
// figure stays, only the break test is made; a caller that holds work of its own hands it on
// first (handOn), as a break ends the run. Inline: it follows every line of an import.
template <typename HandOn>
inline bool figureChanges(const CopyProgress& progress, int32_t figure, HandOn handOn) {
  if (figure != progress.shown) return true;
  if (platform::breakRequested()) {
    handOn();
    breakTest();
  }
  return false;
}
// With nothing to hand on: breakTest looks at the request itself, one call where each record of
// an export passes.
inline bool figureChanges(const CopyProgress& progress, int32_t figure) {
  if (figure != progress.shown) return true;
  breakTest();
  return false;
}

// Has the host write out the writes it holds back, then draws the figure; each check follows.
void showFigure(CopyProgress& progress, int32_t figure);

// The summary after the copy: a line end, an empty line, the count and " taglines processed.";
// then the cursor is shown again and the run ends with status 0.
[[noreturn]] void endCopy(uint64_t taglines);

}  // namespace morbel
