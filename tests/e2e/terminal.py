"""Runs a program with a pseudo-terminal as its controlling terminal, seen through an emulator.

Everything the program writes to the terminal goes into a pyte screen (80 by 25 unless told),
which also answers the program's cursor-position queries, at once or after a delay. A Terminal
can send keys, wait for a text on the screen or for the end of the program, and then tells the
exit status, the screen's lines, the cursor, each cell's attributes, the bells (with the line the
cursor was on and the cursor's column when each sounded), everything written, the lines scrolled off the top, the
terminal modes before and after, and the input left on the terminal for whatever reads it next
(the shell).
The program runs with TERM=xterm unless told otherwise (term=None: no TERM at all).

run_plain and PlainSession run a program without a controlling terminal (a new session, so
/dev/tty cannot be opened): its console then writes plain text to standard error and takes keys
from standard input.
"""
import fcntl
import os
import select
import struct
import subprocess
import termios
import time

import pyte

BINARY = os.environ.get("MORBEL_BINARY", os.path.join(os.path.dirname(__file__), "../../build/morbel"))
PROBE = os.environ.get("MORBEL_PROBE", os.path.join(os.path.dirname(__file__), "../../build/tests/console_probe"))

WAIT = 20  # seconds before a wait counts as hung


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
                 typed_before_answer=b"", stdout=None, term="xterm", answer_delay=0):
        """Starts argv. before: bytes fed to the screen first (as if written by the shell);
        answer: whether cursor-position queries are answered; answer_delay: seconds before an
        answer is sent; typed_before_answer: keys sent just before the first answer; stdout: a
        file for the program's standard output instead of the terminal; term: the TERM value."""
        self.screen = _Screen(self, columns, lines)
        self.stream = pyte.ByteStream(self.screen)
        self.stream.feed(before)
        self.answer_queries = answer
        self.answer_delay = answer_delay
        self.delayed = []  # (when, answer) not sent yet
        self.answers_sent = 0
        self.typed_before_answer = typed_before_answer
        self.queries = 0
        self.places_cursor = term not in (None, "", "dumb")  # so the program asks where it is
        env = {k: v for k, v in env.items() if k != "TERM"}
        if term is not None:
            env["TERM"] = term
        self.raw = b""
        self.bells = []  # (text of the cursor's line, cursor column) when each bell came
        self.status = None
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))
        self.modes_before = termios.tcgetattr(self.slave)
        os.set_blocking(self.master, False)
        self.process = subprocess.Popen(
            argv, stdin=self.slave, stdout=self.slave if stdout is None else stdout,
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
        self.delayed.append((time.monotonic() + self.answer_delay, data))
        self._send_due_answers()

    def _send_due_answers(self):
        while self.delayed and self.delayed[0][0] <= time.monotonic():
            _, data = self.delayed.pop(0)
            if self.typed_before_answer:
                os.write(self.master, self.typed_before_answer)
                self.typed_before_answer = b""
            os.write(self.master, data)
            self.answers_sent += 1

    def wait_answered(self):
        """Waits until every query so far has had its answer."""
        self.wait_until(lambda: self.queries > 0 and not self.delayed, "answered query")

    def _feed(self, data):
        self.raw += data
        pieces = data.split(b"\a")
        for i, piece in enumerate(pieces):
            self.stream.feed(piece)
            if i + 1 < len(pieces):
                self.bells.append((self.screen.display[self.screen.cursor.y], self.screen.cursor.x))

    def _pump(self, timeout):
        """Takes what the program wrote within timeout seconds; False when nothing came."""
        if self.delayed:
            timeout = min(timeout, max(0, self.delayed[0][0] - time.monotonic()))
        ready, _, _ = select.select([self.master], [], [], timeout)
        self._send_due_answers()
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except (BlockingIOError, OSError):
            return False
        self._feed(data)
        return bool(data)

    def wait_started(self):
        """Waits until the program has taken over the terminal (it asks for the cursor place;
        without one to place, wait for its output instead)."""
        self.wait_until(lambda: self.queries > 0, "cursor-position query")

    def send(self, keys):
        """Sends keys once the program has taken over the terminal."""
        if self.places_cursor:
            self.wait_started()
        os.write(self.master, keys)

    def wait_until(self, condition, what):
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"no {what} on the screen:\n" + "\n".join(self.lines))
            if not self._pump(0.05) and self.process.poll() is not None and not self.delayed:
                while self._pump(0):
                    pass
                if not condition():
                    raise AssertionError(f"ended ({self.process.returncode}) without {what}:\n"
                                         + "\n".join(self.lines))

    def wait_for(self, text):
        self.wait_until(lambda: text in "\n".join(self.screen.display), repr(text))

    def wait_for_bell(self, count=1):
        self.wait_until(lambda: len(self.bells) >= count, "bell")

    def wait_exit(self):
        """Waits for the end; returns the exit status (minus the signal number after a signal)."""
        deadline = time.monotonic() + WAIT
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError("still running:\n" + "\n".join(self.lines))
            self._pump(0.05)
        while self._pump(0):
            pass
        self.status = self.process.returncode
        self.modes_after = termios.tcgetattr(self.slave)
        return self.status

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

    @property
    def lines(self):
        """The screen's lines without trailing blanks."""
        return [line.rstrip() for line in self.screen.display]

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


def run_in_terminal(argv, env, cwd, keys=b"", **options):
    """Runs argv to its end in a terminal; keys are sent once it has started."""
    terminal = Terminal(argv, env, cwd, **options)
    try:
        if keys:
            terminal.send(keys)
        terminal.wait_exit()
    finally:
        terminal.close()
    return terminal


def run_plain(argv, env, cwd, keys=b""):
    """Runs argv without a terminal, keys on standard input; returns (status, stdout, stderr)."""
    proc = subprocess.run(argv, input=keys, capture_output=True, cwd=cwd, env=env,
                          start_new_session=True, timeout=WAIT)
    return proc.returncode, proc.stdout, proc.stderr


class PlainSession:
    """A program without a terminal whose standard input stays open until told."""

    def __init__(self, argv, env, cwd):
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, cwd=cwd, env=env,
                                        start_new_session=True)
        self.stderr = b""

    def wait_for(self, data):
        """Reads standard error until it holds data; fails when the program ends first."""
        deadline = time.monotonic() + WAIT
        fd = self.process.stderr.fileno()
        while data not in self.stderr:
            if time.monotonic() > deadline:
                raise AssertionError(f"no {data!r} in {self.stderr!r}")
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise AssertionError(f"ended without {data!r}: {self.stderr!r}")
                self.stderr += chunk

    def send(self, keys):
        self.process.stdin.write(keys)
        self.process.stdin.flush()

    def signal(self, number):
        os.kill(self.process.pid, number)

    def finish(self):
        """Closes standard input and waits for the end; returns the exit status."""
        self.process.stdin.close()
        rest = self.process.stderr.read()
        self.stderr += rest
        self.process.stdout.close()
        self.process.stderr.close()
        return self.process.wait(timeout=WAIT)


