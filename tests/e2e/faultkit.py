"""Tools for provoking faults in black-box runs of the binary, beside the held runs of
Scratch.start (program.Plain), whose keys are sent when the test says:

- HeldFifo: a FIFO that the test keeps open, as the file a run reads (msginf, an import source)
  or writes (an export target). A run that reads it waits inside that read until the test lets
  it go on; a run that writes it waits when the pipe is full.
- HeldReads: a disk file each read of which waits for the test's leave (fanotify), so that a
  run reading it can be held inside a read of the test's choosing, in the middle of its work.
- run_to_change: a run traced (ptrace and a seccomp filter) that is killed where it is to make
  the n-th change of a file after the ones allowed, or to end: a kill at a point of the run's own
  work, whatever the machine's speed.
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

from program import WAIT, command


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


class _SeccompData(ctypes.Structure):
    _fields_ = [("code", ctypes.c_uint16), ("jt", ctypes.c_uint8), ("jf", ctypes.c_uint8),
                ("k", ctypes.c_uint32)]


class _SeccompProgram(ctypes.Structure):
    _fields_ = [("len", ctypes.c_uint16), ("filter", ctypes.POINTER(_SeccompData))]


# For each machine: its audit architecture; the calls that change a file, each with the place of
# the descriptor it changes among its arguments; the calls that end the process.
_CALLS = {
    "x86_64": (0xC000003E, {1: 0, 18: 0, 20: 0, 296: 0, 328: 0, 77: 0, 285: 0, 40: 0, 326: 2}, (231, 60)),
    "aarch64": (0xC00000B7, {64: 0, 68: 0, 66: 0, 70: 0, 287: 0, 46: 0, 47: 0, 71: 0, 285: 2}, (94, 93)),
}  # write, pwrite64, writev, pwritev, pwritev2, ftruncate, fallocate, sendfile, copy_file_range
_PTRACE_TRACEME, _PTRACE_CONT, _PTRACE_SETOPTIONS, _PTRACE_GET_SYSCALL_INFO = 0, 7, 0x4200, 0x420E
_PTRACE_O_TRACESECCOMP, _PTRACE_O_EXITKILL, _PTRACE_EVENT_SECCOMP = 0x80, 0x100000, 7
_SYSCALL_INFO = struct.Struct("B3xIQQQ6QI4x")  # op, arch, ip, sp, nr, args, ret_data


def _stop_filter(arch, calls):
    """A seccomp program that hands the calls to the tracer (SECCOMP_RET_TRACE) and allows the
    rest."""
    ld, jeq, ret = 0x20, 0x15, 0x06  # BPF_LD|BPF_W|BPF_ABS, BPF_JMP|BPF_JEQ|BPF_K, BPF_RET|BPF_K
    allow, trace = 0x7FFF0000, 0x7FF00000
    code = [(ld, 0, 0, 4), (jeq, 0, len(calls) + 1, arch), (ld, 0, 0, 0)]
    code += [(jeq, len(calls) - i, 0, nr) for i, nr in enumerate(calls)]
    code += [(ret, 0, 0, allow), (ret, 0, 0, trace)]
    table = (_SeccompData * len(code))(*[_SeccompData(*c) for c in code])
    return _SeccompProgram(len(code), table), table


def run_to_change(test, argv, env, cwd, path, allowed):
    """Runs argv without a terminal (its standard streams on /dev/null, in a session of its own),
    traced: a seccomp filter stops it only where it is to write, truncate or end. It may make
    `allowed` changes to the file at path (a write or a truncation through any descriptor of it;
    None: any number); it is killed (SIGKILL) where it is to make the next one, or to end, before
    the call. Returns (changes made, True when it came to its end). The file at path is the same
    file throughout (changed in place). The test is skipped where tracing is not permitted."""
    machine = os.uname().machine
    if machine not in _CALLS:
        test.skipTest("tracing a run knows the calls of x86_64 and aarch64, not " + machine)
    arch, changing, ending = _CALLS[machine]
    libc = ctypes.CDLL(None, use_errno=True)
    libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]
    libc.ptrace.restype = ctypes.c_long
    libc.prctl.argtypes = [ctypes.c_int] + [ctypes.c_ulong] * 4
    program, _table = _stop_filter(arch, list(changing) + list(ending))
    PR_SET_SECCOMP, SECCOMP_MODE_FILTER, PR_SET_NO_NEW_PRIVS = 22, 2, 38

    def traced():
        if (libc.ptrace(_PTRACE_TRACEME, 0, None, None) != 0
                or libc.prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
                or libc.prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, ctypes.addressof(program), 0, 0) != 0):
            error = ctypes.get_errno()
            raise OSError(error, os.strerror(error))

    try:
        process = subprocess.Popen(command(argv), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, cwd=cwd, env=env, start_new_session=True,
                                   preexec_fn=traced)
    except subprocess.SubprocessError as error:
        test.skipTest(f"tracing a run needs ptrace and seccomp: {error}")
    pid = process.pid
    target = os.stat(path)

    def changes_file(fd):
        try:
            entry = os.stat(f"/proc/{pid}/fd/{fd}")
        except OSError:
            return False
        return (entry.st_dev, entry.st_ino) == (target.st_dev, target.st_ino)

    def wait():
        status = os.waitpid(pid, 0)[1]
        if not os.WIFSTOPPED(status):
            process.returncode = os.waitstatus_to_exitcode(status)
        return status

    def kill():
        os.kill(pid, signal.SIGKILL)
        while process.returncode is None:
            wait()

    changes = 0
    try:
        if not os.WIFSTOPPED(wait()):  # stopped at its start, after the exec
            raise AssertionError(f"the traced run ended at its start: {process.returncode}")
        if libc.ptrace(_PTRACE_SETOPTIONS, pid, None, _PTRACE_O_TRACESECCOMP | _PTRACE_O_EXITKILL) != 0:
            raise OSError(ctypes.get_errno(), "PTRACE_SETOPTIONS")
        info = ctypes.create_string_buffer(_SYSCALL_INFO.size)
        signal_number = 0
        while True:
            libc.ptrace(_PTRACE_CONT, pid, None, signal_number)
            status = wait()
            if not os.WIFSTOPPED(status):
                return changes, True
            signal_number = 0
            if status >> 16 != _PTRACE_EVENT_SECCOMP:
                signal_number = os.WSTOPSIG(status)  # a signal, handed on
                continue
            if libc.ptrace(_PTRACE_GET_SYSCALL_INFO, pid, _SYSCALL_INFO.size, info) <= 0:
                raise OSError(ctypes.get_errno(), "PTRACE_GET_SYSCALL_INFO")
            fields = _SYSCALL_INFO.unpack(info.raw)
            nr, args = fields[4], fields[5:11]
            if nr in ending:
                return changes, True
            if changes_file(args[changing[nr]]):
                if changes == allowed:
                    return changes, False
                changes += 1
    finally:
        if process.returncode is None:
            kill()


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
