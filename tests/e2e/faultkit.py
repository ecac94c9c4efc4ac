"""Tools for provoking faults in black-box runs of the binary.

- Session: a run without a terminal whose keys are sent when the test says, so that the run can
  be held at a prompt while the test changes the files around it, lowers its limits or signals it.
- HeldFifo: a FIFO that the test keeps open, as the file a run reads (msginf, an import source)
  or writes (an export target). A run that reads it waits inside that read until the test lets
  it go on; a run that writes it waits when the pipe is full.
- mount_tmpfs: a small tmpfs as a full disk, or a clear skip where mounting is not permitted.
- Small readers of /proc: the files a process holds open and where it waits.
"""
import fcntl
import os
import resource
import select
import signal
import subprocess
import termios
import time

from scratch import BINARY

WAIT = 20  # seconds before a wait counts as hung


def wait_until(condition, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


class Session:
    """The binary without a terminal (a new session): the console is standard error, the keys
    come from standard input, which stays open until finish."""

    def __init__(self, scratch, *args, env=None, preexec_fn=None):
        environment = dict(scratch.env)
        environment.update(env or {})
        self.process = subprocess.Popen(
            [BINARY, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            cwd=scratch.path(scratch.cwd), env=environment, start_new_session=True,
            preexec_fn=preexec_fn)
        self.pid = self.process.pid
        self.screen_bytes = b""
        self.stdout = b""
        self.status = None
        for stream in (self.process.stdout, self.process.stderr):
            os.set_blocking(stream.fileno(), False)

    def _pump(self, timeout):
        streams = [s for s in (self.process.stdout, self.process.stderr) if not s.closed]
        ready, _, _ = select.select(streams, [], [], timeout)
        got = False
        for stream in ready:
            data = os.read(stream.fileno(), 65536)
            if stream is self.process.stderr:
                self.screen_bytes += data
            else:
                self.stdout += data
            got = got or bool(data)
        return got

    @property
    def screen(self):
        return self.screen_bytes.decode("utf-8", "replace")

    @property
    def lines(self):
        return self.screen.split("\n")

    def wait_for(self, text):
        """Reads the console until it shows text; fails when the run ends first."""
        deadline = time.monotonic() + WAIT
        while text not in self.screen:
            if time.monotonic() > deadline:
                raise AssertionError(f"no {text!r} on the console: {self.screen!r}")
            if not self._pump(0.05) and self.process.poll() is not None:
                while self._pump(0):
                    pass
                if text not in self.screen:
                    raise AssertionError(f"ended ({self.process.returncode}) without {text!r}: "
                                         f"{self.screen!r} {self.stdout!r}")

    def send(self, keys):
        self.process.stdin.write(keys)
        self.process.stdin.flush()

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
                stream.close()
            except (OSError, BrokenPipeError):
                pass


def waiting_in(pid):
    """The kernel function a process sleeps in, "" if unknown."""
    try:
        with open(f"/proc/{pid}/wchan") as f:
            return f.read().strip()
    except OSError:
        return ""


def state(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return ""


def wait_blocked(pid, where):
    """Waits until the process sleeps in a pipe's read or write (where: "pipe_read" or
    "pipe_write"; kernels name the function anon_pipe_read or pipe_read)."""
    wait_until(lambda: state(pid) == "S" and waiting_in(pid).endswith(where),
               f"process {pid} in {where}")


def open_files(pid, under):
    """The host paths under the directory under that the process holds open."""
    names = []
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith(under + "/"):
            names.append(target)
    return sorted(names)


def highest_descriptor(pid):
    return max(int(fd) for fd in os.listdir(f"/proc/{pid}/fd"))


class HeldFifo:
    """A FIFO that the test holds open for reading and writing: a run's opens of it never block,
    its reads wait for what the test writes, and it sees the end when the test closes it."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.fd = os.open(path, os.O_RDWR | os.O_NONBLOCK)
        fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, 1 << 16)

    def pending(self):
        """Bytes written and not yet read."""
        return int.from_bytes(fcntl.ioctl(self.fd, termios.FIONREAD, b"\0\0\0\0"), "little")

    def write(self, data):
        view = memoryview(data)
        while view:
            try:
                view = view[os.write(self.fd, view):]
            except BlockingIOError:
                select.select([], [self.fd], [], 0.05)

    def feed(self, data):
        """Writes data and waits until the reader has taken all of it."""
        self.write(data)
        wait_until(lambda: self.pending() == 0, "the run to read the FIFO")

    def read_available(self):
        data = b""
        while True:
            try:
                chunk = os.read(self.fd, 65536)
            except BlockingIOError:
                return data
            if not chunk:
                return data
            data += chunk

    def close(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None


def mount_tmpfs(test, directory, size):
    """Mounts a tmpfs of size bytes on directory for the test, or skips it with the reason."""
    os.makedirs(directory, exist_ok=True)
    try:
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", directory],
                       check=True, capture_output=True, timeout=WAIT)
    except (OSError, subprocess.CalledProcessError) as error:
        detail = getattr(error, "stderr", b"") or str(error).encode()
        test.skipTest("a small tmpfs stands for the full disk, and mounting one needs root and "
                      "CAP_SYS_ADMIN: " + detail.decode(errors="replace").strip())
    test.addCleanup(subprocess.run, ["umount", "-l", directory], capture_output=True)


def fill(path):
    """Fills the file system of path with a file at path until it takes no more."""
    with open(path, "wb", buffering=0) as f:
        for chunk in (b"\0" * 4096, b"\0"):
            while True:
                try:
                    if f.write(chunk) == 0:
                        break
                except OSError:
                    break


def ignore_signal_and_limit(resource_id, limit, ignored=()):
    """A preexec_fn: ignores the signals and sets the resource limit in the child."""
    def apply():
        for number in ignored:
            signal.signal(number, signal.SIG_IGN)
        resource.setrlimit(resource_id, (limit, limit))
    return apply
