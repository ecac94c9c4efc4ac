"""Tools for provoking faults in black-box runs of the binary, beside the held runs of
Scratch.start (program.Plain), whose keys are sent when the test says:

- HeldFifo: a FIFO that the test keeps open, as the file a run reads (msginf, an import source)
  or writes (an export target). A run that reads it waits inside that read until the test lets
  it go on; a run that writes it waits when the pipe is full.
- HeldReads: a disk file each read of which waits for the test's leave (fanotify), so that a
  run reading it can be held inside a read of the test's choosing, in the middle of its work.
- mount_tmpfs: a small tmpfs as a full disk, or a clear skip where mounting is not permitted.
- Small readers of /proc: the files a process holds open and where it waits.
"""
import ctypes
import fcntl
import os
import resource
import select
import signal
import struct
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


PPOLL = {"x86_64": 271, "aarch64": 73}.get(os.uname().machine)


def waits_without_limit(pid):
    """True while the process sleeps in ppoll without a time limit (its timeout argument null):
    a key wait, not one that a timer ends, such as the start's wait for the terminal's answer."""
    try:
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()
    except OSError:
        return False
    return len(call) > 3 and call[0] == str(PPOLL) and int(call[3], 16) == 0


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


class HeldReads:
    """A regular file whose every read, by any process, waits until the test allows it: a
    permission event of fanotify (FAN_ACCESS_PERM). hold(n) allows the reads before the n-th and
    returns while the n-th waits; release() lets it and every later read go on. The wait is
    killable only: a signal with a handler is taken when the read has returned. Needs
    CAP_SYS_ADMIN; the test is skipped with the reason where fanotify is not permitted."""

    _CLASS_CONTENT, _CLOEXEC, _ACCESS_PERM, _MARK_ADD, _ALLOW = 0x4, 0x1, 0x20000, 0x1, 0x1
    _EVENT = struct.Struct("IBBHQii")  # event_len, vers, reserved, metadata_len, mask, fd, pid

    def __init__(self, test, path):
        libc = ctypes.CDLL(None, use_errno=True)
        libc.fanotify_mark.argtypes = [ctypes.c_int, ctypes.c_uint, ctypes.c_uint64,
                                       ctypes.c_int, ctypes.c_char_p]
        self.fd = libc.fanotify_init(self._CLASS_CONTENT | self._CLOEXEC, os.O_RDONLY)
        if self.fd < 0:
            test.skipTest("holding a read needs fanotify and CAP_SYS_ADMIN: "
                          + os.strerror(ctypes.get_errno()))
        test.addCleanup(self.release)
        if libc.fanotify_mark(self.fd, self._MARK_ADD, self._ACCESS_PERM, -100,
                              os.fsencode(path)) != 0:
            error = ctypes.get_errno()
            raise OSError(error, os.strerror(error), path)
        self.reads = 0

    def _answer(self, event_fd):
        os.write(self.fd, struct.pack("iI", event_fd, self._ALLOW))
        os.close(event_fd)

    def hold(self, n, pump=None, timeout=WAIT):
        """Allows reads until the n-th one (counted from the start) and returns with it waiting;
        pump(seconds) is called while nothing comes (a terminal run's screen)."""
        deadline = time.monotonic() + timeout
        while True:
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for read {n} (saw {self.reads})")
            if not select.select([self.fd], [], [], 0.01)[0]:
                if pump is not None:
                    pump(0.01)
                continue
            data = os.read(self.fd, 4096)
            offset = 0
            while offset < len(data):
                length, _, _, _, _, event_fd, _ = self._EVENT.unpack_from(data, offset)
                offset += length
                self.reads += 1
                if self.reads < n:
                    self._answer(event_fd)
                    continue
                # The n-th waits; any later one is impossible while it does (one reader).
                self.held = event_fd
                return

    def release(self):
        """Closing the group allows the read held and every read waiting."""
        if self.fd is not None and self.fd >= 0:
            if getattr(self, "held", None) is not None:
                os.close(self.held)
                self.held = None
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
