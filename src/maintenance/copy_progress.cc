/*
 * Draws the line naming the file of a copy and its figure, keeps the value that figureChanges
 * compares with, and ends the run with the count.
 */
#include "maintenance/copy_progress.h"

#include "support/io_failure.h"

namespace morbel {

CopyProgress beginCopy(const char* doing, const Str& path) {
  writeChar('\n');
  writeText(doing);
  writeText(path);
  writeText(" file... ");
  checkIo();
  CopyProgress progress;
  progress.field = beginProgress();
  checkIo();
  return progress;
}

void showFigure(CopyProgress& progress, int32_t figure) {
  commitWrites();
  checkIo();
  showProgress(progress.field, figure);
  checkIo();
  // Left at -1, this would make figureChanges ask for a redraw at every record.
  progress.shown = figure;
}

void endCopy(uint64_t taglines) {
  writeText("\r\n\n");
  writeCount(taglines);
  writeText(" taglines processed.");
  endLine();
  checkIo();
  showCursor();
  endRun(0);
}

}  // namespace morbel
