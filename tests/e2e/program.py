"""How the tests run a program, and what the program always shows.

Every program starts in a session of its own, in one of two ways:

- Plain: without a controlling terminal (so /dev/tty cannot be opened). Its console then
  writes plain text to standard error and takes keys from standard input, which stays open
  until the test closes it: a run can be held at a prompt while the test changes the files
  around it, lowers its limits or signals it. run_plain runs one to its end.
- Terminal: with a pseudo-terminal as its controlling terminal, seen through a pyte screen (80
  by 25 unless told), which also answers the program's cursor-position queries, at once or when
  the test lets the answers go. It tells the screen's lines, the cursor, each cell's attributes, the bells (with the
  line the cursor was on and the cursor's column when each sounded), everything written, the
  lines scrolled off the top, the terminal modes before and after, and the input left on the
  terminal for whatever reads it next (the shell). The program runs with TERM=xterm unless told
  otherwise (term=None: no TERM at all).

Both can send keys, wait for a text on the console or for the end of the program, and signal it.

BANNER, HELP and USAGE are the banner line, the help screen and the usage hint as the screen
shows them, one entry per line, from tests/screens.txt.
"""
import fcntl
import os
import re
import select
import struct
import subprocess
import termios
import time

import pyte

HERE = os.path.dirname(os.path.abspath(__file__))
BINARY = os.environ.get("MORBEL_BINARY", os.path.join(HERE, "../../build/morbel"))
PROBE = os.environ.get("MORBEL_PROBE", os.path.join(HERE, "../../build/tests/console_probe"))

WAIT = 60  # seconds before a wait counts as hung, as for a plain run: far past any run's time
          # on a loaded machine, so that only a run that hangs fails by it

# The host the program under test was built for: "linux", or "windows" for MORBEL.EXE, which
# runs through MORBEL_LAUNCHER (the build's Wine wrapper). The cases are the same on every
# host; what differs is stated once, in the host's conventions (scratch.py).
HOST = os.environ.get("MORBEL_HOST", "linux")
WINDOWS = HOST == "windows"
LAUNCHER = os.environ.get("MORBEL_LAUNCHER", "")

# How a terminal shows a run, where Windows differs: on Linux the program draws on the terminal
# itself; MORBEL.EXE draws on the cells of a Windows console, which Wine's console shows on the
# terminal with sequences of its own (cursor places, colours, erasing a line, the cursor's
# visibility, BS), asking the terminal nothing and sounding bells itself (no BEL reaches the
# terminal).
if WINDOWS:
    CONSOLE_SEQUENCES = re.compile(rb"\x1b\[(?:\d*(?:;\d+)?H|K|[\d;]*m|\d*[ABCD]|\?25[lh])|\x08")
else:
    # Relative cursor moves, inserting a line, drawing attributes, the cursor's visibility, the
    # cursor-position query, erasing a line or the rest of the screen.
    CONSOLE_SEQUENCES = re.compile(rb"\x1b\[(?:\d*[ACDL]|0(?:;1)?(?:;\d+;\d+)?m|\?25[lh]|6n|2K|J)")
TERMINAL_HEARS_BELLS = not WINDOWS


def high_intensity(cell):
    """Whether a cell of a pyte screen shows in high intensity (attribute 0Fh): bold on a Linux
    terminal, bright white in Wine's console."""
    return (cell.fg, cell.bold) == ("white" if WINDOWS else "default", True)


def command(argv):
    """The command that runs argv: a Windows program through the launcher."""
    argv = list(argv)
    if LAUNCHER and argv and argv[0].lower().endswith(".exe"):
        return [LAUNCHER] + argv
    return argv


def screen_texts(path=os.path.join(HERE, "..", "screens.txt")):
    """The sections of the screen texts file: {name: [line, ...]}."""
    texts = {}
    lines = None
    with open(path, encoding="ascii") as f:
        for line in f.read().split("\n")[:-1]:
            if line.startswith("== "):
                lines = texts.setdefault(line[3:], [])
            elif lines is not None:
                lines.append(line)
    return texts


_TEXTS = screen_texts()
BANNER = _TEXTS["banner"][0]
HELP = _TEXTS["help"]
USAGE = _TEXTS["usage"]

# The exit statuses of the program's refusals on Linux.
STATUS_NOT_FOUND = 2
STATUS_USAGE = 64
STATUS_RESERVED_NAME = 65


def stop_status(message):
    """The exit status of the stop that shows message."""
    if message.startswith("Path or file not found: "):
        return STATUS_NOT_FOUND
    if message.startswith("You can't use this filename."):
        return STATUS_RESERVED_NAME
    if message == USAGE[-1]:
        return STATUS_USAGE
    raise ValueError(message)


class Plain:
    """A program without a terminal; keys go to its standard input, which stays open until
    wait_exit. stdout: a file for its standard output instead of a pipe."""

    def __init__(self, argv, env, cwd, stdout=None, preexec_fn=None, shown=None):
        self.process = subprocess.Popen(
            command(argv), stdin=subprocess.PIPE, stdout=subprocess.PIPE if stdout is None else stdout,
            stderr=subprocess.PIPE, cwd=cwd, env=env, start_new_session=True,
            preexec_fn=preexec_fn)
        self.pid = self.process.pid
        self.raw_screen = b""  # everything written to standard error, the console
        # What the console shows, as the case names it (scratch.Scratch.from_host).
        self.shown = shown or (lambda text: text)
        self.stdout = b""
        self.status = None
        self._outputs = [s for s in (self.process.stdout, self.process.stderr) if s is not None]
        for stream in self._outputs + [self.process.stdin]:
            os.set_blocking(stream.fileno(), False)

    def _pump(self, timeout):
        """Takes what the program wrote within timeout seconds; False when nothing came."""
        streams = [s for s in self._outputs if not s.closed]
        ready, _, _ = select.select(streams, [], [], timeout)
        got = False
        for stream in ready:
            data = os.read(stream.fileno(), 65536)
            if stream is self.process.stderr:
                self.raw_screen += data
            else:
                self.stdout += data
            got = got or bool(data)
        return got

    @property
    def screen_bytes(self):
        return self.shown(self.raw_screen)

    @property
    def screen(self):
        return self.shown(self.raw_screen.decode("utf-8", "replace"))

    @property
    def lines(self):
        return self.screen.split("\n")

    def wait_for(self, text):
        """Reads the console until it shows text (str or bytes); fails when the run ends first."""
        def shown():
            return text in (self.screen_bytes if isinstance(text, bytes) else self.screen)
        deadline = time.monotonic() + WAIT
        while not shown():
            if time.monotonic() > deadline:
                raise AssertionError(f"no {text!r} on the console: {self.screen!r}")
            if not self._pump(0.05) and self.process.poll() is not None:
                while self._pump(0):
                    pass
                if not shown():
                    raise AssertionError(f"ended ({self.process.returncode}) without {text!r}: "
                                         f"{self.screen!r} {self.stdout!r}")

    def send(self, keys):
        """Writes keys to standard input, reading the program's output meanwhile so that neither
        side waits for the other; keys that a program which has ended does not take are dropped."""
        view = memoryview(keys)
        fd = self.process.stdin.fileno()
        while view:
            _, writable, _ = select.select([], [fd], [], 0.05)
            try:
                if writable:
                    view = view[os.write(fd, view):]
            except BrokenPipeError:
                return
            self._pump(0)

    def signal(self, number):
        os.kill(self.pid, number)

    def wait_exit(self, close_keys=True, timeout=WAIT):
        """Waits for the end (closing standard input first unless told not to); returns the exit
        status, minus the signal number after a signal."""
        if close_keys and not self.process.stdin.closed:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError(f"still running: {self.screen!r}")
            self._pump(0.05)
        while self._pump(0):
            pass
        self.status = self.process.returncode
        return self.status

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            try:
                if stream is not None:
                    stream.close()
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run_plain(argv, env, cwd, keys=b"", timeout=WAIT, **options):
    """Runs argv without a terminal to its end, keys on standard input; returns the Plain."""
    with Plain(argv, env, cwd, **options) as run:
        run.send(keys)
        run.wait_exit(timeout=timeout)
    return run


class _Screen(pyte.HistoryScreen):
    """A screen that sends its answers back to the program and keeps the lines that scroll off
    its top."""

    def __init__(self, terminal, columns, lines):
        super().__init__(columns, lines, history=10000)
        self.terminal = terminal

    def write_process_input(self, data):
        self.terminal._answer(data.encode())


class Terminal:
    def __init__(self, argv, env, cwd, columns=80, lines=25, before=b"", answer=True,
                 typed_before_answer=b"", stdout=None, term="xterm", hold_answers=False,
                 onlcr=True, shown=None):
        """Starts argv. before: bytes fed to the screen first (as if written by the shell);
        answer: whether cursor-position queries are answered; hold_answers: the answers wait
        until the test calls release_answers (a late answer); typed_before_answer: keys sent
        just before the first answer; stdout: a file for the program's standard output instead
        of the terminal; term: the TERM value; onlcr: whether the terminal's output processing
        turns LF into CR LF, as by default."""
        self.screen = _Screen(self, columns, lines)
        # The screen's text as the case names it (scratch.Scratch.from_host).
        self.shown = shown or (lambda text: text)
        self.stream = pyte.ByteStream(self.screen)
        self.stream.feed(before)
        self.answer_queries = answer
        self.hold_answers = hold_answers
        self.unsent = []  # answers not sent yet
        self.answers_sent = 0
        self.typed_before_answer = typed_before_answer
        self.queries = 0
        # Whether the program asks the terminal where the cursor is as it starts. Wine's console
        # keeps the cells itself and asks nothing: there the start shows as the first output.
        self.places_cursor = term not in (None, "", "dumb") and not WINDOWS
        env = {k: v for k, v in env.items() if k != "TERM"}
        if term is not None:
            env["TERM"] = term
        self.raw = b""
        self.bells = []  # (text of the cursor's line, cursor column) when each bell came
        self.status = None
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))
        if not onlcr:
            modes = termios.tcgetattr(self.slave)
            modes[1] &= ~termios.ONLCR
            termios.tcsetattr(self.slave, termios.TCSANOW, modes)
        if WINDOWS:
            # Ctrl-Z is a key of the Windows console (it ends a text typed for CON), which Wine
            # reads from the terminal with the terminal's signals on: no suspend key here.
            modes = termios.tcgetattr(self.slave)
            modes[6][termios.VSUSP] = b"\0"
            termios.tcsetattr(self.slave, termios.TCSANOW, modes)
        self.modes_before = termios.tcgetattr(self.slave)
        os.set_blocking(self.master, False)
        self.process = subprocess.Popen(
            command(argv), stdin=self.slave, stdout=self.slave if stdout is None else stdout,
            stderr=self.slave, cwd=cwd, env=env, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0), pass_fds=())

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _answer(self, data):
        self.queries += 1
        if not self.answer_queries:
            return
        self.unsent.append(data)
        self._send_answers()

    def release_answers(self):
        """Sends the answers held so far, and every later one at once."""
        self.hold_answers = False
        self._send_answers()

    def _send_answers(self):
        while self.unsent and not self.hold_answers:
            data = self.unsent.pop(0)
            if self.typed_before_answer:
                os.write(self.master, self.typed_before_answer)
                self.typed_before_answer = b""
            os.write(self.master, data)
            self.answers_sent += 1

    def wait_answered(self):
        """Waits until every query so far has had its answer."""
        self.wait_until(lambda: self.queries > 0 and not self.unsent, "answered query")

    def _feed(self, data):
        self.raw += data
        pieces = data.split(b"\a")
        for i, piece in enumerate(pieces):
            self.stream.feed(piece)
            if i + 1 < len(pieces):
                self.bells.append((self.screen.display[self.screen.cursor.y], self.screen.cursor.x))

    def _pump(self, timeout):
        """Takes what the program wrote within timeout seconds; False when nothing came."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except (BlockingIOError, OSError):
            return False
        self._feed(data)
        return bool(data)

    def wait_started(self):
        """Waits until the program has taken over the terminal: it asks for the cursor place, or
        under Wine, whose console asks nothing, the console has drawn on it."""
        if WINDOWS:
            self.wait_until(lambda: self.raw, "the console's first output")
        else:
            self.wait_until(lambda: self.queries > 0, "cursor-position query")

    def takes_keys(self):
        """Whether keys sent now reach the program's reads of keys: once it has taken over the
        terminal (it has asked for the cursor place). Wine's console takes the terminal's keys
        one by one once it has made the terminal raw, which it does when the program first
        waits for a key: keys sent before would be the terminal's line, echoed."""
        if WINDOWS:
            return not termios.tcgetattr(self.slave)[3] & termios.ICANON
        return self.queries > 0 or not self.places_cursor

    def send(self, keys):
        """Sends keys once the program takes them."""
        self.wait_until(self.takes_keys, "the program taking keys")
        os.write(self.master, keys)

    def wait_until(self, condition, what):
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"no {what} on the screen:\n" + "\n".join(self.lines))
            if not self._pump(0.05) and self.process.poll() is not None:
                while self._pump(0):
                    pass
                if not condition():
                    raise AssertionError(f"ended ({self.process.returncode}) without {what}:\n"
                                         + "\n".join(self.lines))

    def wait_for(self, text):
        self.wait_until(lambda: text in self.shown("\n".join(self.screen.display)), repr(text))

    def wait_for_bell(self, count=1):
        self.wait_until(lambda: len(self.bells) >= count, "bell")

    def wait_at_prompt(self, prompt):
        """Waits until the prompt shows and, on a terminal that hears the program's bells, its
        bell has sounded (the program waits for the key right after it); in Wine's console,
        which sounds no bell on the terminal and places its cursor when it draws next, until
        the cursor stands after the prompt."""
        self.wait_for(prompt.rstrip())
        if TERMINAL_HEARS_BELLS:
            self.wait_for_bell()
        else:
            def after_prompt():
                row = self.screen.display[self.cursor[1]].rstrip()
                return (self.shown(row).endswith(prompt.rstrip())
                        and self.cursor[0] == len(row) + len(prompt) - len(prompt.rstrip()))
            self.wait_until(after_prompt, "the cursor after " + repr(prompt))

    def wait_exit(self):
        """Waits for the end; returns the exit status (minus the signal number after a signal)."""
        deadline = time.monotonic() + WAIT
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError("still running:\n" + "\n".join(self.lines))
            self._pump(0.05)
        # Under Wine the console is another process (conhost), which draws the last cells and
        # gives the terminal its modes back after the program has ended: the run is over once
        # no process but the test holds the terminal.
        while WINDOWS and self._held_by_others():
            if time.monotonic() > deadline:
                raise AssertionError("the console still holds the terminal:\n" + "\n".join(self.lines))
            self._pump(0.05)
        while self._pump(0):
            pass
        self.status = self.process.returncode
        self.modes_after = termios.tcgetattr(self.slave)
        return self.status

    def _held_by_others(self):
        """Whether a process other than the test has the terminal open."""
        terminal = os.ttyname(self.slave)
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                if any(os.readlink(f"/proc/{pid}/fd/{fd}") == terminal
                       for fd in os.listdir(f"/proc/{pid}/fd")):
                    return True
            except OSError:
                continue  # a process that ended meanwhile, or one the test may not look into
        return False

    def input_left(self):
        """The bytes typed or answered on the terminal that no one has read yet (after the
        end: what the shell would read next)."""
        modes = termios.tcgetattr(self.slave)
        raw = list(modes)
        raw[3] &= ~termios.ICANON  # completed lines or not, everything typed
        raw[6] = list(raw[6])
        raw[6][termios.VMIN] = 0
        raw[6][termios.VTIME] = 0
        termios.tcsetattr(self.slave, termios.TCSANOW, raw)
        try:
            left = b""
            while select.select([self.slave], [], [], 0.05)[0]:
                chunk = os.read(self.slave, 4096)
                if not chunk:
                    break
                left += chunk
            return left
        finally:
            termios.tcsetattr(self.slave, termios.TCSANOW, modes)

    def signal(self, number):
        os.kill(self.process.pid, number)

    def resize(self, columns, lines):
        """The window takes a new size: the screen first (cut at the new width, its text not
        wrapped anew), then the terminal's size, which signals the program (SIGWINCH)."""
        self.screen.resize(lines, columns)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))

    @property
    def lines(self):
        """The screen's lines without trailing blanks."""
        return [self.shown(line).rstrip() for line in self.screen.display]

    @property
    def scrolled_off(self):
        """The lines that scrolled off the top of the screen, oldest first, without trailing
        blanks."""
        return ["".join(line[x].data for x in range(self.screen.columns)).rstrip()
                for line in self.screen.history.top]

    @property
    def cursor(self):
        return self.screen.cursor.x, self.screen.cursor.y

    def cell(self, column, row):
        return self.screen.buffer[row][column]

