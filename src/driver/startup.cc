#include "driver/startup.h"

#include "driver/commandline.h"
#include "driver/host_commands.h"
#include "platform/command_set.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"

namespace morbel {

// The command line is read first, as it decides whether the run shows the banner: a host
// command whose product goes to standard output (a tagline for a mail client, a listing) takes
// nothing of the terminal. The DOS program's command lines all show it, before the tag file is
// looked for; the choice itself reads no file.
void programEntry() {
  takeIoError();  // nothing an earlier run left pending
  const CommandTail tail = takeCommandTail();
  CommandChoice choice = chooseCommand(tail);
  if constexpr (platform::hostCommands) {
    if (writesToStandardOutput(choice.branch)) {
      initPlainConsole();
      runHostCommandBeforeTagFile(choice);
      runCommandLine(choice, hostTagFile(choice));
    }
  }
  initConsole();
  highIntensity();
  writeChar('\n');
  writeText("MorBEL Version 1.30. Random taglines for your messages.");
  endLine();
  lowIntensity();
  if constexpr (platform::hostCommands) runCommandLine(choice, hostTagFile(choice));
  const Str located = locateTagFile();
  runCommandLine(choice, located.empty() ? tagFileMadeByImport(choice) : fullPath(located));
}

}  // namespace morbel
