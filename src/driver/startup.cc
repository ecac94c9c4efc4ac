#include "driver/startup.h"

#include "driver/commandline.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"

namespace morbel {

void programEntry() {
  takeIoError();  // nothing an earlier run left pending
  const CommandTail tail = takeCommandTail();
  initConsole();
  highIntensity();
  writeChar('\n');
  writeText("MorBEL Version 1.30. Random taglines for your messages.");
  endLine();
  lowIntensity();
  const Str located = locateTagFile();
  if (located.empty()) stopNotFound("MORBEL.TAG");
  runCommandLine(tail, fullPath(located));
}

}  // namespace morbel
