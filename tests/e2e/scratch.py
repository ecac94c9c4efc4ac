"""A scratch DOS drive for black-box runs of the binary.

Each Scratch is a fresh temporary directory mapped as drive C:, with a tag file unless told, and
a current directory on it (its root unless told). The binary runs there by run (to its end,
without a terminal), start (held: a program.Plain) or terminal (a program.Terminal).
"""
import glob
import os
import shutil
import tempfile
import unittest

from program import BANNER, BINARY, Plain, Terminal, run_plain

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
    """Lines as a Linux editor writes them, and as the program writes new text files."""
    return b"".join((l.encode("latin-1") if isinstance(l, str) else l) + b"\n" for l in lines)


class Result:
    """The end of a run without a terminal: its status, standard output and console."""

    def __init__(self, run):
        self.status = run.status
        self.stdout = run.stdout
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
            self.root = tempfile.mkdtemp(prefix="morbel-e2e-")
        else:
            os.makedirs(root, exist_ok=True)
            self.root = root
        self.cwd = cwd
        if cwd:
            os.makedirs(self.path(cwd), exist_ok=True)
        if tag_records is not None:
            self.write(os.path.join(cwd, "MORBEL.TAG"), b"".join(record(r) for r in tag_records))
        self.env = {"PATH": "", "LANG": "C.UTF-8", "MORBEL_DRIVE_C": self.root}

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

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def exists(self, relative):
        return os.path.exists(self.path(relative))

    def environment(self, env=None):
        """The drive's environment with the variables of env added or replaced."""
        environment = dict(self.env)
        environment.update(env or {})
        return environment

    def run(self, *args, program=BINARY, keys=b"", env=None, stdout=None, timeout=60):
        """Runs the binary (or another program) with the arguments to its end, keys on standard
        input, no terminal; stdout: a file for its standard output."""
        return Result(run_plain([program, *args], self.environment(env), self.path(self.cwd),
                                keys=keys, timeout=timeout, stdout=stdout))

    def start(self, *args, program=BINARY, env=None, preexec_fn=None):
        """Starts the binary (or another program) without a terminal; it runs until the test
        closes its keys."""
        return Plain([program, *args], self.environment(env), self.path(self.cwd),
                     preexec_fn=preexec_fn)

    def terminal(self, *args, program=BINARY, env=None, **options):
        """Starts the binary (or another program) on a terminal."""
        return Terminal([program, *args], self.environment(env), self.path(self.cwd), **options)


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
