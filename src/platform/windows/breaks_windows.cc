// The Ctrl-Break notification on Windows: Ctrl-C and Ctrl-Break reach the console's control
// handler, which the system runs on a thread of its own. It sets the flag and the break event, on
// which a key wait and a lock wait wait too. Closing the console window, logging off or shutting
// down writes out what the run holds back and puts the console back before the system ends the
// process.
#include "platform/breaks.h"
#include "platform/windows/blocks_windows.h"
#include "platform/windows/console_windows.h"

namespace platform {

namespace {

volatile LONG breakFlag = 0;
HANDLE event = nullptr;
// The thread that the system ran the handler on last, until it has returned.
volatile LONG handlerThread = 0;
// The program's own thread, which installed the handler.
DWORD programThread = 0;

// The run ends with this event: the program's thread is held where it is while the held writes
// are written at their places (common/blocks.h), as a signal holds it on Linux, then let go, to
// write the same bytes at the same places once more if it gets that far before the system ends
// the process. A thread that cannot be held is left as it is, and so are the writes.
void writeOutForTheEnd() {
  const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, programThread);
  if (thread == nullptr) return;
  if (SuspendThread(thread) != static_cast<DWORD>(-1)) {
    // SuspendThread only asks; the context comes once the thread is held.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(thread, &context)) windows_host::diskBlocks.writeOutAfterSignal();
    ResumeThread(thread);
  }
  CloseHandle(thread);
}

BOOL WINAPI onControl(DWORD kind) {
  if (kind == CTRL_C_EVENT || kind == CTRL_BREAK_EVENT) {
    InterlockedExchange(&handlerThread, static_cast<LONG>(GetCurrentThreadId()));
    windows_host::requestBreak();
    return TRUE;
  }
  writeOutForTheEnd();
  windows_host::restoreConsole();
  return FALSE;
}

}  // namespace

bool breakRequested() { return InterlockedCompareExchange(&breakFlag, 0, 0) != 0; }

void clearBreakRequest() {
  InterlockedExchange(&breakFlag, 0);
  if (event != nullptr) ResetEvent(event);
}

namespace windows_host {

HANDLE breakEvent() {
  if (event == nullptr) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

void requestBreak() {
  InterlockedExchange(&breakFlag, 1);
  if (event != nullptr) SetEvent(event);
}

// The process ends only once the handler's thread has: a process that ends while the system's
// thread for a break is still on its way out may end without its status (so Wine has it).
void awaitBreakHandler() {
  const DWORD id = static_cast<DWORD>(InterlockedCompareExchange(&handlerThread, 0, 0));
  if (id == 0 || id == GetCurrentThreadId()) return;
  const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
  if (thread == nullptr) return;
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
}

void installBreakHandler() {
  programThread = GetCurrentThreadId();
  breakEvent();
  SetConsoleCtrlHandler(onControl, TRUE);
}

}  // namespace windows_host

}  // namespace platform
