"""A scratch DOS drive for black-box runs of the binary without a terminal.

Each Scratch is a fresh temporary directory mapped as drive C: and used as the working
directory. The program is started in a new session, so it has no controlling terminal: its
console then writes plain text to standard error and reads keys from standard input.
"""
import glob
import os
import shutil
import subprocess
import tempfile

BINARY = os.environ.get("MORBEL_BINARY", os.path.join(os.path.dirname(__file__), "../../build/morbel"))
BANNER = "MorBEL Version 1.30."
# The help screen as it appears after the banner, one entry per screen line.
HELP = [
    "",
    "Syntax : MORBEL [/F D:\\PATH\\FILE.EXT] [/B]",
    "",
    "Options: /F FILE.EXT  Adds a tagline to FILE.EXT",
    "         /B           Adds a blank line before tagline",
    "",
    "Others options:",
    "",
    "Syntax : MORBEL [/A D:\\PATH\\FILE.EXT] or [/C D:\\PATH\\FILE.EXT]",
    "",
    "Options: /A FILE.EXT  Append MORBEL.TAG file from a ASCII file",
    "         /C FILE.EXT  Create a ASCII file from MORBEL.TAG file",
]
USAGE = ["", "Type MORBEL ? or MORBEL /H for help."]
FAKETIME = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + [""])[0]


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


def lf(*lines):
    """Lines as a Linux editor writes them, and as the program writes new text files."""
    return b"".join((l.encode("latin-1") if isinstance(l, str) else l) + b"\n" for l in lines)


class Result:
    def __init__(self, proc):
        self.status = proc.returncode
        self.stdout = proc.stdout
        self.screen = proc.stderr.decode("utf-8", "replace")

    @property
    def lines(self):
        """The console's lines after the banner line."""
        lines = self.screen.split("\n")
        for i, line in enumerate(lines):
            if line.startswith(BANNER):
                return lines[i + 1:]
        return lines

    def __repr__(self):
        return f"<status {self.status} stdout {self.stdout!r} screen {self.screen!r}>"


class Scratch:
    def __init__(self, tag_records=("Default tagline",), cwd=""):
        self.root = tempfile.mkdtemp(prefix="morbel-e2e-")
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

    def run(self, *args, keys=b"", env=None, stdout=None, timeout=60):
        """Runs the binary with the arguments, keys on standard input, no terminal."""
        environment = dict(self.env)
        environment.update(env or {})
        proc = subprocess.run(
            [BINARY, *args], input=keys, capture_output=stdout is None,
            stdout=stdout, stderr=subprocess.PIPE if stdout is not None else None,
            cwd=self.path(self.cwd), env=environment, start_new_session=True, timeout=timeout)
        if stdout is not None:
            proc.stdout = b""
        return Result(proc)
