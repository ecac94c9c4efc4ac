r"""A scratch DOS drive for black-box runs of the binary.

Each Scratch is a fresh temporary directory mapped as drive C:, with a tag file unless told, and
a current directory on it (its root unless told). The binary runs there by run (to its end,
without a terminal), start (held: a program.Plain) or terminal (a program.Terminal).

The host's conventions, where Windows differs from Linux:
- Windows has drive letters of its own: the scratch directory is a directory of 8.3 name under
  /tmp, Z:\TMP\NAME\ under Wine. The cases name it C:\ on every host: in the arguments, in
  PATH and in what the program shows, C:\ stands for the scratch directory (to_host, from_host).
- Windows takes PATH from its own settings; the run's PATH is added to it (WINEPATH).
- New text files and the lines on standard output end in CR LF on Windows, LF on Linux
  (new_text); a new file gets the name as typed on Linux, its DOS name on Windows (new_name).
- A host path that a user types (in MORBEL_TAG) is a Linux path or a Windows path (host_path).
- A working directory too deep for a DOS current directory gets a drive of its own, the last
  letter free: Z: on Linux, Y: under Wine, whose Z: is the Linux root (OWN_DRIVE).
- Windows' command line holds at most 32,767 characters (LONG_ARGUMENT, the longest argument
  a case gives).
- The text typed for CON ends at Ctrl-D on Linux, at Ctrl-Z on Windows, which a terminal under
  Wine takes as its suspend key (Wine's console leaves the terminal's signals on): the cases
  that end a typed text are Linux's (linux_only).
- The scratch directory's DOS path is longer on Windows than C:\, so that the program's lines
  that name it wrap elsewhere on a narrow screen (linux_only).
- What only one host has (signals, preloaded libraries, Linux host paths, a drive mapped by
  MORBEL_DRIVE_X, FIFOs) is marked on the cases that need it (linux_only); so is what the Linux
  program does on a terminal that MORBEL.EXE leaves to the Windows console (program.py).
"""
import glob
import os
import shutil
import tempfile
import unittest

from program import BANNER, BINARY, WINDOWS, Plain, Terminal, run_plain

OWN_DRIVE = "Y:" if WINDOWS else "Z:"
LONG_ARGUMENT = 32000 if WINDOWS else 100000

FAKETIME = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + [""])[0]


def takes_preloaded_library(path=BINARY):
    """True when the program at path is linked dynamically (it has a program interpreter, which
    loads a preloaded library); a program built with -DMORBEL_STATIC=ON has none."""
    with open(path, "rb") as f:
        header = f.read(64)
        if header[:5] != b"\x7fELF\x02":  # a 64-bit ELF file
            return False
        offset = int.from_bytes(header[0x20:0x28], "little")
        size = int.from_bytes(header[0x36:0x38], "little")
        count = int.from_bytes(header[0x38:0x3A], "little")
        f.seek(offset)
        table = f.read(size * count)
    PT_INTERP = 3
    return any(int.from_bytes(table[i * size:i * size + 4], "little") == PT_INTERP
               for i in range(count))


def pinned_clock(time_of_day):
    """The environment that freezes the local time of day (UTC) at hh:mm:ss.hh."""
    return {"LD_PRELOAD": FAKETIME, "FAKETIME": "2026-12-22 " + time_of_day, "TZ": "UTC"}


def record(text):
    """A 64-byte tag record: the bytes of text padded with spaces."""
    data = text.encode("latin-1") if isinstance(text, str) else text
    assert len(data) <= 64
    return data + b" " * (64 - len(data))


def crlf(*lines):
    return b"".join((l.encode("latin-1") if isinstance(l, str) else l) + b"\r\n" for l in lines)


def lines_after_banner(lines):
    """The console's lines after the banner line (all of them when there is no banner)."""
    for i, line in enumerate(lines):
        if line.startswith(BANNER):
            return lines[i + 1:]
    return lines


def lf(*lines):
    """Lines as a Linux editor writes them, and as the Linux program writes new text files."""
    return b"".join((l.encode("latin-1") if isinstance(l, str) else l) + b"\n" for l in lines)


def new_text(*lines):
    """Lines as the program writes them to a new text file or to standard output on its host."""
    return crlf(*lines) if WINDOWS else lf(*lines)


def new_name(name):
    """The host name of a new file that the program made under the name typed: the name as
    typed on Linux, its DOS name on Windows."""
    return name.upper() if WINDOWS else name


def linux_only(reason):
    """Marks a case that tests what only the Linux program has."""
    return unittest.skipIf(WINDOWS, reason)


def linux_only_here(case, reason):
    """Skips the rest of a case, or of the subtest it is in, that tests what only the Linux
    program has."""
    if WINDOWS:
        case.skipTest(reason)


class Result:
    """The end of a run without a terminal: its status, standard output and console, with the
    scratch directory named C:\\ (see Scratch.from_host)."""

    def __init__(self, run):
        self.status = run.status
        self.stdout = run.shown(run.stdout)
        self.screen_bytes = run.screen_bytes
        self.screen = run.screen

    @property
    def lines(self):
        """The console's lines after the banner line."""
        return lines_after_banner(self.screen.split("\n"))

    def __repr__(self):
        return f"<status {self.status} stdout {self.stdout!r} screen {self.screen!r}>"


class Scratch:
    def __init__(self, tag_records=("Default tagline",), cwd="", root=None):
        """root: the directory to use as the drive (made when missing) instead of a new
        temporary one."""
        if root is None:
            # On Windows a name of eight characters, which is its own 8.3 name.
            self.root = (tempfile.mkdtemp(prefix="", dir="/tmp") if WINDOWS
                         else tempfile.mkdtemp(prefix="morbel-e2e-"))
        else:
            os.makedirs(root, exist_ok=True)
            self.root = root
        # Whether the run takes drives mapped onto directories (MORBEL_DRIVE_D and so on).
        self.maps_drives = not WINDOWS
        # The DOS path of the scratch directory, as the program shows it.
        self.dos_root = ("Z:" + self.root.upper().replace("/", "\\") + "\\" if WINDOWS
                         else "C:\\")
        self.cwd = cwd
        if cwd:
            os.makedirs(self.path(cwd), exist_ok=True)
        if tag_records is not None:
            self.write(os.path.join(cwd, "MORBEL.TAG"), b"".join(record(r) for r in tag_records))
        self.env = ({"LANG": "C.UTF-8"} if WINDOWS else
                    {"PATH": "", "LANG": "C.UTF-8", "MORBEL_DRIVE_C": self.root})

    def close(self):
        for dirpath, dirnames, filenames in os.walk(self.root):
            for name in dirnames + filenames:
                full = os.path.join(dirpath, name)
                if not os.path.islink(full):
                    os.chmod(full, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, relative):
        return os.path.join(self.root, relative)

    def write(self, relative, data):
        full = self.path(relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data.encode("latin-1") if isinstance(data, str) else data)
        return full

    def host_path(self, relative):
        """The full path of a file of the scratch directory as a user of the host types it: a
        Linux path, or a Windows path on the scratch directory's drive."""
        if WINDOWS:
            return self.dos_root + relative.replace("/", "\\")
        return self.path(relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def exists(self, relative):
        return os.path.exists(self.path(relative))

    def environment(self, env=None):
        """The drive's environment with the variables of env added or replaced."""
        environment = dict(self.env)
        environment.update(env or {})
        if WINDOWS and "PATH" in environment:
            environment["WINEPATH"] = ";".join(self.to_host(entry) if entry else self.dos_root
                                               for entry in environment.pop("PATH").split(";"))
        return environment

    def to_host(self, argument):
        """A DOS name as the case gives it, with the scratch directory as C:\\, as the program
        on its host is to be given it."""
        if not WINDOWS:
            return argument
        if argument[:3].upper() == "C:\\":
            return self.dos_root + argument[3:]
        if argument.startswith("\\") and not argument.startswith("\\\\"):
            return self.dos_root + argument[1:]
        if argument[:2].upper() == "C:":
            return "Z:" + argument[2:]
        return argument

    def from_host(self, shown):
        """What the program showed, with the scratch directory named C:\\ (str or bytes)."""
        if not WINDOWS:
            return shown
        if isinstance(shown, str):
            return shown.replace(self.dos_root, "C:\\")
        return shown.replace(self.dos_root.encode(), b"C:\\")

    def run(self, *args, program=BINARY, keys=b"", env=None, stdout=None, timeout=60):
        """Runs the binary (or another program) with the arguments to its end, keys on standard
        input, no terminal; stdout: a file for its standard output."""
        return Result(run_plain([program, *map(self.to_host, args)], self.environment(env),
                                self.path(self.cwd), keys=keys, timeout=timeout, stdout=stdout,
                                shown=self.from_host))

    def start(self, *args, program=BINARY, env=None, preexec_fn=None):
        """Starts the binary (or another program) without a terminal; it runs until the test
        closes its keys."""
        return Plain([program, *map(self.to_host, args)], self.environment(env),
                     self.path(self.cwd), preexec_fn=preexec_fn, shown=self.from_host)

    def terminal(self, *args, program=BINARY, env=None, **options):
        """Starts the binary (or another program) on a terminal."""
        return Terminal([program, *map(self.to_host, args)], self.environment(env),
                        self.path(self.cwd), shown=self.from_host, **options)


class ScratchCase(unittest.TestCase):
    """Tests that make scratch drives and start runs on them; both are cleaned up after the
    test."""

    def scratch(self, tags=("Tagline",), **kw):
        s = Scratch(tag_records=tags, **kw)
        self.addCleanup(s.close)
        return s

    def session(self, s, *args, **kw):
        run = s.start(*args, **kw)
        self.addCleanup(run.close)
        return run
