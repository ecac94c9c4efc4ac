#include "driver/startup.h"

#include "driver/commandline.h"
#include "driver/stops.h"
#include "support/console.h"
#include "support/paths.h"

Str tagFilePath;

void programEntry() {
  initConsole();
  highIntensity();
  writeChar('\n');
  writeText("MorBEL Version 1.30. Random taglines for your messages.");
  endLine();
  lowIntensity();
  tagFilePath = locateTagFile();
  if (tagFilePath.empty()) stopNotFound("MORBEL.TAG");
  tagFilePath = joinedPath(normalizePath(tagFilePath));
  runCommandLine();
}
