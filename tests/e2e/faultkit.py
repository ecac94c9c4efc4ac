"""Tools for provoking faults in black-box runs of the binary, beside the held runs of
Scratch.start (program.Plain), whose keys are sent when the test says:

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

from program import WAIT


def wait_until(condition, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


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
