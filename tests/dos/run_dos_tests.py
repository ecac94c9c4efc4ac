#!/usr/bin/python3
"""End-to-end runs of MORBEL.COM in DOSBox, checked against what they must give and against the
Linux build on the same inputs.

Every case gets a directory of its own on drive C: of one DOSBox session. One batch file runs
all the cases: for each, it changes to the case's directory, sets PATH, clears the screen,
stuffs the case's keys into the BIOS keyboard buffer (PUTKEYS.COM), runs MORBEL.COM with
standard output redirected, records the exit status through an IF ERRORLEVEL chain and dumps
the text screen (SCRDUMP.COM). After DOSBox has ended, each case is run again by the Linux
binary in a scratch drive C: holding the same files, and the two runs are compared: status,
standard output, the console's lines and every byte of every file of the case. Where the two
hosts keep text differently (DOS: CR LF lines, a lone LF part of a line, the import's figure
counting 2 for every line end; Linux: LF lines, appends ending as the file does, the figure
counting the bytes read), a case names the files and the screen as the Linux build leaves them,
and those files are compared with DOS's modulo line ends.

usage: run_dos_tests.py --dos-build DIR --linux BINARY [--keep DIR]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The screen texts, the scratch drive, the tag records and CR LF lines of the Linux build's
# black-box tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from program import BANNER, HELP, USAGE  # noqa: E402
from scratch import Scratch, crlf, lf, lines_after_banner, record  # noqa: E402

PREFIX = b"MorBEL 1.30 - "
REPORT = re.compile(rb"^Runtime error (\d{3}) at ([0-9A-F]{4}):([0-9A-F]{4})\.\r\n$")
# Exit statuses told apart exactly by the IF ERRORLEVEL chain (each status s needs s and s + 1).
STATUSES = sorted(set(range(0, 7)) | {99, 100, 101, 102} | set(range(150, 164)) | {254, 255})
DOSBOX_SECONDS = 240
UNPRIVILEGED = 65534  # DOSBox runs as nobody, so that a file without write permission is read-only


def keys_for_linux(keys):
    """PUTKEYS notation (#HH a character code, ~HH an extended key) as the Linux build's input."""
    out = bytearray()
    i = 0
    while i < len(keys):
        if keys[i] in "#~" and re.fullmatch(r"[0-9A-Fa-f]{2}", keys[i + 1:i + 3]):
            value = int(keys[i + 1:i + 3], 16)
            out += bytes([value]) if keys[i] == "#" else bytes([0, value])
            i += 3
        else:
            out += keys[i].encode("latin-1")
            i += 1
    return bytes(out)


class Case:
    """One run. Paths in files are relative to the case's directory, or to the root of C: when
    they begin with '/'. screen is the console's lines after the banner, expect the contents
    that files must have after the run, readonly the files without write permission. linux
    holds the files the Linux build leaves otherwise, its text convention being another
    (compared with DOS's modulo line ends unless other_text), linux_screen its screen and
    linux_status its status where those differ (a read-only tag file serves the Linux runs that
    only read it; the Linux build ends each refusal with a status of its own where MORBEL.COM
    gives 0, and writes no report for it)."""

    def __init__(self, name, args="", files=None, path="", keys="", readonly=(), status=0,
                 screen=None, expect=None, cursor_hidden=None, subdir="", dosbox_status=None,
                 attribute=0x07, start_row=0, setup=(), linux=None, linux_screen=None,
                 other_text=False, linux_status=None, linux_failure=None):
        assert re.fullmatch(r"[A-Z0-9]{1,8}", name), name
        self.name = name
        self.args = args
        self.files = files or {}
        self.path = path
        self.keys = keys
        self.readonly = readonly
        self.status = status
        self.dosbox_status = status if dosbox_status is None else dosbox_status
        self.linux_status = status if linux_status is None else linux_status
        # Whether the Linux run ends with a failure report: where its status differs from DOS's,
        # it is mostly a stop of its own (2 for not found), unless told.
        self.linux_failure = (self.linux_status not in (0, 255) and status != 0
                              if linux_failure is None else linux_failure)
        self.screen = screen
        self.expect = expect or {}
        self.cursor_hidden = cursor_hidden
        self.cwd = name + ("/" + subdir if subdir else "")
        self.attribute = attribute  # of the whole screen, cleared before the run
        self.start_row = start_row  # where the cursor stands then
        self.setup = setup  # SCRDUMP commands for the screen, before it is cleared
        self.linux = linux or {}
        assert set(self.linux) <= set(self.expect), "a file the Linux build leaves otherwise needs its DOS form"
        self.linux_screen = linux_screen
        self.other_text = other_text

    def host(self, relative):
        return relative[1:] if relative.startswith("/") else f"{self.name}/{relative}"

    def lay_out(self, root):
        os.makedirs(os.path.join(root, self.cwd), exist_ok=True)
        for relative, data in self.files.items():
            full = os.path.join(root, self.host(relative))
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)

    def protect(self, root):
        for relative in self.readonly:
            os.chmod(os.path.join(root, self.host(relative)), 0o444)

    def tree(self, root):
        """Every file the case owns after a run: its directory and its files outside it."""
        tops = {self.name} | {self.host(r).split("/")[0] for r in self.files}
        found = {}
        for top in tops:
            base = os.path.join(root, top)
            if os.path.isfile(base):
                found[top.upper()] = open(base, "rb").read()
                continue
            for dirpath, _, filenames in os.walk(base):
                for filename in filenames:
                    full = os.path.join(dirpath, filename)
                    found[os.path.relpath(full, root).upper()] = open(full, "rb").read()
        return found


def dos_dir(relative):
    return "C:\\" + relative.replace("/", "\\")


def deep(top):
    """A directory of 64 characters below C:\\, so that MORBEL.TAG in it has a name of 78."""
    directory = top
    while len(directory) + 9 <= 64:
        directory += "\\XXXXXXXX"
    directory += "\\" + "Y" * (64 - len(directory) - 1)
    assert len(directory) == 64
    return directory


def root_path(dos_directory):
    """A directory below C:\\ as a path of a case's files."""
    return "/" + dos_directory.replace("\\", "/")


# The help screen and the usage hint down to the cursor's line.
SHOWN_HELP = HELP + [""]
SHOWN_USAGE = USAGE + [""]

TAG = {"MORBEL.TAG": record("One and only")}
THREE = {"MORBEL.TAG": record("one") + record("  two  ") + record("x" * 64)}


def cases():
    body = crlf("Hello,", "", "-- Ann")
    return [
        # The command line's outcomes.
        Case("HELPH", "/H", dict(TAG), screen=SHOWN_HELP),
        Case("HELPQ", "?", dict(TAG), screen=SHOWN_HELP),
        # From the last row of a screen in bright blinking yellow on blue: the help scrolls it.
        Case("HELPLOW", "/h", dict(TAG), screen=SHOWN_HELP, attribute=0x9E, start_row=24),
        Case("HELPBLUE", "/H", dict(TAG), screen=SHOWN_HELP, attribute=0x17, start_row=3),
        # The last of 50 rows: scrolling starts there, not at row 25.
        Case("HELP50", "/H", dict(TAG), screen=SHOWN_HELP, start_row=49, setup=["/LINES50"]),
        # A graphics mode becomes 80 by 25 text, the screen cleared, before the banner.
        Case("GRAPHICS", "/H", dict(TAG), screen=SHOWN_HELP, start_row=20, setup=["/MODE 13"]),
        Case("USAGEX", "/X", dict(TAG), screen=SHOWN_USAGE, linux_status=64),
        Case("USAGEF", "/F msgtmp", dict(TAG, MSGTMP=body), screen=SHOWN_USAGE, expect={"MSGTMP": body},
             linux_status=64),
        Case("USAGEA", "/A", dict(TAG), screen=SHOWN_USAGE, linux_status=64),
        Case("USAGE4", "/B a b c", dict(TAG), screen=SHOWN_USAGE, linux_status=64),
        # The stops.
        Case("NOTAG", "", {"MSGTMP": body}, screen=["", "Path or file not found: MORBEL.TAG", ""],
             linux_status=2),
        Case("NOMSG", "/F none.txt", dict(TAG),
             screen=["", "Path or file not found: C:\\NOMSG\\NONE.TXT", ""], linux_status=2),
        Case("RESERVED", "/F .\\morbel.tag", dict(TAG), screen=["", "You can't use this filename.", ""],
             linux_status=65),
        Case("NODIR", "/C \\absent\\x.txt", dict(TAG),
             screen=["", "Path or file not found: C:\\ABSENT\\X.TXT", ""], linux_status=2),
        # On DOS a read-only message file is not there; on Linux it is, and the write to it fails.
        Case("RONLYMSG", "/F RO.TXT", dict(TAG, **{"RO.TXT": body}), readonly=["RO.TXT"],
             screen=["", "Path or file not found: C:\\RONLYMSG\\RO.TXT", ""], expect={"RO.TXT": body},
             linux_status=5, linux_failure=True,
             linux_screen=["", "Adding a tagline to C:\\RONLYMSG\\RO.TXT file", ""]),
        # The search along PATH: a missing directory, then the one with the tag file.
        Case("PATHS", "", {"MSGTMP": body, "/PATHTAGS/MORBEL.TAG": record("Found on the path")},
             path="C:\\NOPE;C:\\PATHTAGS",
             screen=["", "Adding a tagline to C:\\PATHS\\MSGTMP file", ""], cursor_hidden=False,
             expect={"MSGTMP": body + PREFIX + b"Found on the path\r\n"}),
        Case("PATHREL", "", {"WORK/MSGTMP": b"", "WORK/SUB/MORBEL.TAG": record("Relative")},
             path="SUB;", subdir="WORK", expect={"WORK/MSGTMP": PREFIX + b"Relative\r\n"},
             linux={"WORK/MSGTMP": PREFIX + b"Relative\n"}),
        # The insertion.
        Case("INSERT", "", dict(TAG, MSGTMP=body),
             screen=["", "Adding a tagline to C:\\INSERT\\MSGTMP file", ""],
             expect={"MSGTMP": body + PREFIX + b"One and only\r\n"}),
        Case("NAMES", "/B", {"MORBEL.TAG": record("@F @L is @n, not @X"), "MSGTMP": body,
                             "MSGINF": crlf("BBS", "mary-ann  smith")},
             expect={"MSGTMP": body + crlf("", PREFIX + b"Mary-Ann  Smith is Mary-Ann  Smith, not @X")}),
        Case("NAMEF", "/B /F mail\\OUT.MSG", {"MORBEL.TAG": record("Bye @N"), "MAIL/OUT.MSG": b"body",
                                                "MSGINF": b"BBS\rjohn smith\r"},
             expect={"MAIL/OUT.MSG": b"body" + crlf(b"", PREFIX + b"Bye John Smith")},
             linux={"MAIL/OUT.MSG": b"body" + lf(b"", PREFIX + b"Bye John Smith")}),
        # Files written by a Linux editor: on DOS a lone LF is part of the line, so "msginf" gives
        # no name, and the tagline ends in CR LF; on Linux the name is read and the LF lines go
        # on in LF.
        Case("LFLINES", "/B", {"MORBEL.TAG": record("Bye @N"), "MSGTMP": lf("Hello,", "-- Ann"),
                               "MSGINF": lf("BBS", "ann lee")},
             expect={"MSGTMP": lf("Hello,", "-- Ann") + crlf(b"", PREFIX + b"Bye @N")},
             linux={"MSGTMP": lf("Hello,", "-- Ann", b"", PREFIX + b"Bye Ann Lee")}, other_text=True),
        Case("CTRLZ", "/F A.TXT", dict(TAG, **{"A.TXT": crlf("x") + b"\x1a"}),
             expect={"A.TXT": crlf("x", PREFIX + b"One and only")}),
        Case("CTRLZMID", "/F A.TXT", dict(TAG, **{"A.TXT": b"abc\x1aefghij"}),
             expect={"A.TXT": b"abc" + crlf(PREFIX + b"One and only")},
             linux={"A.TXT": b"abc" + lf(PREFIX + b"One and only")}),
        Case("CTRLZOLD", "/F A.TXT", dict(TAG, **{"A.TXT": b"a" * 199 + b"\x1a" + b"b" * 300}),
             expect={"A.TXT": b"a" * 199 + b"\x1a" + b"b" * 300 + crlf(PREFIX + b"One and only")},
             linux={"A.TXT": b"a" * 199 + b"\x1a" + b"b" * 300 + lf(PREFIX + b"One and only")}),
        Case("PARTREC", "", {"MORBEL.TAG": record("Only one") + b"z" * 36, "MSGTMP": b""},
             expect={"MSGTMP": crlf(PREFIX + b"Only one")}, linux={"MSGTMP": lf(PREFIX + b"Only one")}),
        # Import and export. Names are typed as the files are named: Linux takes a bare name as
        # exactly that host name.
        Case("IMPORTO", "/A SRC.TXT", dict(THREE, **{"SRC.TXT": crlf("first", "y" * 65, "z" * 64) + b"\x1aafter"}),
             keys="O",
             screen=["", "Append or Overwrite C:\\IMPORTO\\MORBEL.TAG file (A/o)? O", "",
                     "Reading C:\\IMPORTO\\SRC.TXT file...  95% complete", "", "2 taglines processed.", ""],
             expect={"MORBEL.TAG": record("first") + record("z" * 64)}, cursor_hidden=False,
             # The text ends at the Ctrl-Z: read to its end, the figure of the bytes read is 100.
             linux_screen=["", "Append or Overwrite C:\\IMPORTO\\MORBEL.TAG file (A/o)? O", "",
                           "Reading C:\\IMPORTO\\SRC.TXT file... 100% complete", "", "2 taglines processed.", ""]),
        # 11 bytes counted for the 8 read on DOS; the bytes read on Linux.
        Case("IMPORTA", "/A SRC.TXT", {"MORBEL.TAG": record("old") + b"part", "SRC.TXT": b"new\rlast"},
             keys="x", expect={"MORBEL.TAG": record("old") + record("new") + record("last")},
             screen=["", "Append or Overwrite C:\\IMPORTA\\MORBEL.TAG file (A/o)? A", "",
                     "Reading C:\\IMPORTA\\SRC.TXT file... 137% complete", "", "2 taglines processed.", ""],
             linux_screen=["", "Append or Overwrite C:\\IMPORTA\\MORBEL.TAG file (A/o)? A", "",
                           "Reading C:\\IMPORTA\\SRC.TXT file... 100% complete", "", "2 taglines processed.", ""]),
        # LF lines: one line of 12 characters on DOS, two taglines on Linux.
        Case("IMPORTLF", "/A SRC.TXT", dict(TAG, **{"SRC.TXT": lf("first", "second")}), keys="O",
             expect={"MORBEL.TAG": record(b"first\nsecond\n")},
             screen=["", "Append or Overwrite C:\\IMPORTLF\\MORBEL.TAG file (A/o)? O", "",
                     "Reading C:\\IMPORTLF\\SRC.TXT file... 115% complete", "", "1 taglines processed.", ""],
             linux={"MORBEL.TAG": record("first") + record("second")}, other_text=True,
             linux_screen=["", "Append or Overwrite C:\\IMPORTLF\\MORBEL.TAG file (A/o)? O", "",
                           "Reading C:\\IMPORTLF\\SRC.TXT file... 100% complete", "", "2 taglines processed.", ""]),
        Case("EXPORT", "/C out.txt", dict(THREE),
             screen=["", "Creating C:\\EXPORT\\OUT.TXT file... 100% complete", "", "3 taglines processed.", ""],
             expect={"OUT.TXT": crlf("one", "  two", "x" * 64)}, linux={"OUT.TXT": lf("one", "  two", "x" * 64)}),
        Case("EXPORTN", "/C OUT.TXT", dict(THREE, **{"OUT.TXT": b"precious"}), keys="~3BxN",
             screen=["", "C:\\EXPORTN\\OUT.TXT already exist. Overwrite (y/n)? N", ""],
             expect={"OUT.TXT": b"precious"}),
        Case("EXPORTY", "/C OUT.TXT", dict(THREE, **{"OUT.TXT": b"precious"}), keys="#0Dy",
             expect={"OUT.TXT": crlf("one", "  two", "x" * 64)}, linux={"OUT.TXT": lf("one", "  two", "x" * 64)}),
        Case("EXPNUL", "/C nul", dict(THREE), keys="y",
             screen=["", "C:\\EXPNUL\\NUL already exist. Overwrite (y/n)? Y", "",
                     "Creating C:\\EXPNUL\\NUL file... 100% complete", "", "3 taglines processed.", ""]),
        # CON is a device DOS reads and writes: a line typed for it is DOS's own line input, which
        # echoes at the cursor, takes a key back with Backspace and gives CR LF for Enter; the
        # text ends at a Ctrl-Z, on a line that Enter ends as well (DOSBox echoes it as its glyph,
        # MS-DOS as ^Z). The Linux build reads the same keys from standard input.
        # The Linux build reads the same keys from standard input and shows CON's lines in rows of
        # their own above the figure's line.
        Case("IMPCON", "/A CON", dict(TAG), keys="Aab#08c#0D#1A#0D",
             expect={"MORBEL.TAG": record("One and only") + record("ac")},
             screen=["", "Append or Overwrite C:\\IMPCON\\MORBEL.TAG file (A/o)? A", "",
                     "Reading C:\\IMPCON\\CON file...   0\x1a completeac", "", "", "1 taglines processed.", ""],
             linux_screen=["", "Append or Overwrite C:\\IMPCON\\MORBEL.TAG file (A/o)? A", "", "abc", "^Z",
                           "Reading C:\\IMPCON\\CON file... 100% complete", "", "1 taglines processed.", ""]),
        # What is written to CON shows at the cursor: the first line after "% complete", each
        # later one after the figure the field shows by then, over the rest of the field's line.
        Case("EXPCON", "/C con", {"MORBEL.TAG": record("one") + record("two") + record("three")}, keys="y",
             screen=["", "C:\\EXPCON\\CON already exist. Overwrite (y/n)? Y", "",
                     "Creating C:\\EXPCON\\CON file... 100threepleteone", "", "3 taglines processed.", ""],
             linux_screen=["", "C:\\EXPCON\\CON already exist. Overwrite (y/n)? Y", "", "one", "two", "three",
                           "Creating C:\\EXPCON\\CON file... 100% complete", "", "3 taglines processed.", ""]),
        Case("EXPSHORT", "/C out.txt", {"MORBEL.TAG": b"x" * 63},
             screen=["", "Creating C:\\EXPSHORT\\OUT.TXT file...    % complete", "", "0 taglines processed.", ""],
             expect={"OUT.TXT": b""}),
        # A tag file with a name of 78 characters: its normalised name, cut by the limits of
        # 79 characters for a name and 67 for a directory part, names no file (2).
        Case("LONG", "", {"MSGTMP": body, root_path(deep("LONG")) + "/MORBEL.TAG": record("deep")},
             path="C:\\" + deep("LONG"), status=2, expect={"MSGTMP": body}, cursor_hidden=True,
             screen=["", "Adding a tagline to C:\\LONG\\MSGTMP file", ""]),
        # Failure reports.
        Case("EMPTYTAG", "", {"MORBEL.TAG": b"", "MSGTMP": body}, status=100,
             expect={"MSGTMP": body}, cursor_hidden=True),
        Case("SHORTTAG", "", {"MORBEL.TAG": b"x" * 63, "MSGTMP": body}, status=100,
             expect={"MSGTMP": body}),
        # Linux opens the tag file for reading only where it is only read.
        Case("ROTAG", "", dict(TAG, MSGTMP=body), readonly=["MORBEL.TAG"], status=5,
             expect={"MSGTMP": body}, linux_status=0,
             linux={"MSGTMP": body + crlf(PREFIX + b"One and only")}, other_text=True),
        Case("ROTAGEXP", "/C new.txt", dict(TAG), readonly=["MORBEL.TAG"], status=5,
             expect={"NEW.TXT": None}, linux_status=0, linux={"NEW.TXT": lf("One and only")},
             other_text=True,
             linux_screen=["", "Creating C:\\ROTAGEXP\\NEW.TXT file... 100% complete", "",
                           "1 taglines processed.", ""]),
        # Not asked about (a read-only file does not count as there); creating it fails. DOSBox
        # fails the creation with 2 where DOS gives 5. On Linux the target is there and asked
        # about: with no key to answer, the run ends as at Ctrl-Break.
        Case("ROEXPTGT", "/C RO.TXT", dict(TAG, **{"RO.TXT": b"keep"}), readonly=["RO.TXT"],
             status=5, dosbox_status=2, expect={"RO.TXT": b"keep"}, screen=[""], linux_status=255,
             linux_screen=["", "C:\\ROEXPTGT\\RO.TXT already exist. Overwrite (y/n)? ^C", ""]),
        # A read-only tag file counts as absent: no question, and creating it fails. DOSBox 0.74
        # fails the creation over a write-protected file with 2 where DOS gives 5.
        Case("ROTAGIMP", "/A SRC.TXT", dict(TAG, **{"SRC.TXT": crlf("x")}), readonly=["MORBEL.TAG"],
             status=5, dosbox_status=2, expect=dict(TAG),
             screen=[""]),
    ]


def run(command, **kw):
    return subprocess.run(command, check=False, **kw)


def batch(all_cases):
    lines = ["@ECHO OFF", "C:\\BIN\\SCRDUMP C:\\RES\\BEFORE.DMP"]
    for case in all_cases:
        result = f"C:\\RES\\{case.name}"
        lines += [f"CD {dos_dir(case.cwd)[2:]}", f"SET PATH={case.path}", "C:\\BIN\\SCRDUMP /MODE 03"]
        lines += [f"C:\\BIN\\SCRDUMP {command}" for command in case.setup]
        lines.append(f"C:\\BIN\\SCRDUMP /CLEAR {case.attribute:02X} {case.start_row:02X}")
        if case.keys:
            lines.append(f"C:\\BIN\\PUTKEYS {case.keys}")
        lines.append(f"C:\\BIN\\MORBEL {case.args} >{result}.OUT".replace("  ", " "))
        lines += [f"IF ERRORLEVEL {s} ECHO {s}>>{result}.ST" for s in STATUSES]
        lines.append(f"C:\\BIN\\SCRDUMP {result}.DMP")
    lines.append("CD \\")
    return "\r\n".join(lines) + "\r\n"


def run_dosbox(work, dos_build, all_cases):
    drive = os.path.join(work, "dos")
    for folder in ("BIN", "RES"):
        os.makedirs(os.path.join(drive, folder))
    for tool in ("MORBEL.COM", "SCRDUMP.COM", "PUTKEYS.COM"):
        shutil.copy(os.path.join(dos_build, tool), os.path.join(drive, "BIN", tool))
    for case in all_cases:
        case.lay_out(drive)
    with open(os.path.join(drive, "RUN.BAT"), "w", newline="") as f:
        f.write(batch(all_cases))
    home = os.path.join(work, "home")
    os.makedirs(home)
    config = os.path.join(home, "dosbox.conf")
    with open(config, "w") as f:
        f.write(f"""[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
memsize=4
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[dos]
xms=false
ems=false
umb=false
keyboardlayout=none
[autoexec]
mount c "{drive}"
c:
call RUN.BAT
exit
""")
    command = ["dosbox", "-conf", config]
    if os.geteuid() == 0:
        for dirpath, dirnames, filenames in os.walk(work):
            for name in [dirpath] + [os.path.join(dirpath, n) for n in dirnames + filenames]:
                os.chown(name, UNPRIVILEGED, UNPRIVILEGED)
        command = ["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}", "--clear-groups"] + command
    for case in all_cases:
        case.protect(drive)
    env = dict(os.environ, HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with open(os.path.join(work, "dosbox.log"), "wb") as log:
        proc = run(["timeout", str(DOSBOX_SECONDS)] + command, env=env, stdout=log, stderr=subprocess.STDOUT,
                   stdin=subprocess.DEVNULL, cwd=home)
    if proc.returncode != 0:
        sys.exit(f"DOSBox ended with status {proc.returncode}; see {work}/dosbox.log")
    return drive


class Screen:
    def __init__(self, data):
        assert data[:2] == b"SD", "no screen dump"
        self.columns, self.rows, self.column, self.row = data[2], data[3], data[4], data[5]
        self.shape = data[6] | data[7] << 8
        self.break_vector = data[8:12]
        cells = data[12:]
        self.text = []
        self.attributes = []
        for r in range(self.rows):
            row = cells[r * self.columns * 2:(r + 1) * self.columns * 2]
            self.text.append(bytes(row[0::2]).decode("cp437"))
            self.attributes.append(bytes(row[1::2]))

    def lines_after_banner(self):
        """The rows after the banner's, up to the cursor's."""
        for r, text in enumerate(self.text):
            if text.startswith(BANNER):
                return r, [t.rstrip() for t in self.text[r + 1:self.row + 1]]
        return None, [t.rstrip() for t in self.text]


def dos_outcome(drive, case):
    base = os.path.join(drive, "RES", case.name)
    statuses = open(base + ".ST", "rb").read().split()
    status = int(statuses[-1]) if statuses else None
    if status is not None and status + 1 not in STATUSES and status != 255:
        status = f">={status}"
    return status, open(base + ".OUT", "rb").read(), Screen(open(base + ".DMP", "rb").read())


def linux_outcome(work, linux, case):
    """Runs the case by the Linux binary on a drive of its own; returns the drive, the status,
    the standard output and the console's lines after the banner."""
    drive = Scratch(tag_records=None, cwd=case.cwd, root=os.path.join(work, "linux", case.name))
    case.lay_out(drive.root)
    case.protect(drive.root)
    result = drive.run(*case.args.split(), program=linux, keys=keys_for_linux(case.keys),
                       env={"PATH": case.path})
    lines = result.screen.replace("\r", "").replace("\a", "").split("\n")
    return drive.root, result.status, result.stdout, [l.rstrip() for l in lines_after_banner(lines)]


# Cases whose failures two different checks of one function find: their reports name two
# places of that function.
CHECKS_OF_ONE_FUNCTION = [("EMPTYTAG", "ROTAG"), ("ROTAGEXP", "ROEXPTGT")]


def check_sites(elf):
    """The return addresses of the calls of the failure stop of checkIo (stopAtPendingFailure,
    called from each check site) in the linked program, each with the function it lies in."""
    text = run(["objdump", "-d", "-Mi8086", elf], capture_output=True, text=True).stdout
    sites = {}
    function = None
    for line in text.splitlines():
        start = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if start:
            function = start.group(1)
            continue
        # calll rel32: 66 E8 and four bytes; the return address follows it.
        call = re.match(r"^\s*([0-9a-f]+):\s+66 e8 .*<_ZN6morbel20stopAtPendingFailureEv>$", line)
        if call:
            sites[int(call.group(1), 16) + 6] = function
    assert sites, "no call of stopAtPendingFailure found in " + elf
    return sites


def report_address(stdout):
    report = REPORT.match(stdout)
    return int(report.group(3), 16) if report else None


def separate_checks(reports, sites):
    """Problems with the pairs of CHECKS_OF_ONE_FUNCTION: each must be two places of one
    function."""
    problems = []
    for first, second in CHECKS_OF_ONE_FUNCTION:
        a, b = report_address(reports[first]), report_address(reports[second])
        if a is None or b is None or a == b or sites.get(a) is None or sites.get(a) != sites.get(b):
            problems.append(f"{first} and {second} reported {a} in {sites.get(a)} and {b} in {sites.get(b)}")
    return problems


def verify(case, drive, dos, linux, sites, before):
    problems = []
    status, stdout, screen = dos
    root, linux_status, linux_stdout, linux_lines = linux
    if status != case.dosbox_status:
        problems.append(f"DOS status {status}, expected {case.dosbox_status}")
    if linux_status != case.linux_status:
        problems.append(f"Linux status {linux_status}, expected {case.linux_status}")
    if case.status in (0, 255):
        if stdout != b"":
            problems.append(f"standard output {stdout!r}")
    else:
        report = REPORT.match(stdout)
        if not report or int(report.group(1)) != case.dosbox_status:
            problems.append(f"report {stdout!r}")
        elif report.group(2) != b"0000" or int(report.group(3), 16) not in sites:
            problems.append(f"report address {report.group(2)}:{report.group(3)} is no check site")
    if not case.linux_failure:
        if linux_stdout != b"":
            problems.append(f"Linux standard output {linux_stdout!r}")
    else:
        linux_report = REPORT.match(linux_stdout)
        if not linux_report or int(linux_report.group(1)) != case.linux_status:
            problems.append(f"Linux report {linux_stdout!r}")
    banner_row, lines = screen.lines_after_banner()
    # The run starts from the attribute under the cursor without its blink bit: the banner with
    # high intensity, everything after it and every blank line scrolled in without.
    bright = case.attribute & 0x7F | 0x08
    dim = case.attribute & 0x77
    if banner_row is None:
        problems.append("no banner on the screen")
    else:
        if set(screen.attributes[banner_row][:len(BANNER)]) != {bright}:
            problems.append(f"banner in attributes {sorted(set(screen.attributes[banner_row][:len(BANNER)]))}")
        below = b"".join(a[:len(t.rstrip())] for a, t in zip(screen.attributes[banner_row + 1:], screen.text[banner_row + 1:]))
        if set(below) - {dim}:
            problems.append(f"text after the banner in attributes {sorted(set(below))}")
        # A switch from graphics to text puts the cursor home.
        scrolled = banner_row < (1 if "/MODE 13" in case.setup else case.start_row + 1)
        if scrolled and (screen.row != screen.rows - 1 or set(screen.attributes[screen.row]) != {dim}):
            problems.append(f"scrolled, cursor row {screen.row} in {sorted(set(screen.attributes[screen.row]))}")
    if (screen.columns, screen.rows) != ((80, 50) if "/LINES50" in case.setup else (80, 25)):
        problems.append(f"screen of {screen.columns} by {screen.rows}")
    if "/MODE 13" in case.setup and banner_row != 1:
        problems.append(f"banner on row {banner_row} after the switch to text")
    if screen.break_vector != before.break_vector:
        problems.append("interrupt 1Bh not put back")
    if case.linux_screen is not None:
        if linux_lines != case.linux_screen:
            problems.append(f"Linux screen {linux_lines}, expected {case.linux_screen}")
    elif lines != linux_lines:
        problems.append(f"screen {lines} but Linux {linux_lines}")
    if case.screen is not None and lines != case.screen:
        problems.append(f"screen {lines}, expected {case.screen}")
    if case.cursor_hidden is not None and bool(screen.shape & 0x2000) != case.cursor_hidden:
        problems.append(f"cursor shape {screen.shape:04X}")
    dos_tree = case.tree(drive)
    linux_tree = case.tree(root)
    other_text = {case.host(relative).upper(): data for relative, data in case.linux.items()}
    for name in sorted(set(dos_tree) | set(linux_tree)):
        dos_data, linux_data = dos_tree.get(name), linux_tree.get(name)
        if name in other_text:
            if linux_data != other_text[name]:
                problems.append(f"{name}: Linux {linux_data!r:.120}, expected {other_text[name]!r:.120}")
            elif not case.other_text and (dos_data or b"").replace(b"\r\n", b"\n") != linux_data.replace(b"\r\n", b"\n"):
                problems.append(f"{name}: DOS {dos_data!r:.80} Linux {linux_data!r:.80} apart from line ends")
        elif dos_data != linux_data:
            problems.append(f"{name}: DOS {dos_data!r:.80} Linux {linux_data!r:.80}")
    for relative, data in case.expect.items():
        got = dos_tree.get(case.host(relative).upper())
        if got != data:
            problems.append(f"{relative}: {got!r:.120}, expected {data!r:.120}")
    for relative in case.readonly:
        if dos_tree.get(case.host(relative).upper()) != case.files[relative]:
            problems.append(f"read-only {relative} changed")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dos-build", required=True, help="folder with MORBEL.COM, MORBEL.ELF and the tools")
    parser.add_argument("--linux", required=True, help="the Linux binary")
    parser.add_argument("--keep", help="work in this folder and keep it")
    options = parser.parse_args()
    options.linux = os.path.abspath(options.linux)
    options.dos_build = os.path.abspath(options.dos_build)
    all_cases = cases()
    tops = [top for c in all_cases for top in {c.name} | {c.host(r).split("/")[0] for r in c.files}]
    assert len(set(tops)) == len(tops), "cases share a directory"
    work = options.keep or tempfile.mkdtemp(prefix="morbel-dos-")
    if options.keep:
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
    print(f"MORBEL.COM: {os.path.getsize(os.path.join(options.dos_build, 'MORBEL.COM'))} bytes")
    try:
        sites = check_sites(os.path.join(options.dos_build, "MORBEL.ELF"))
        drive = run_dosbox(work, options.dos_build, all_cases)
        before = Screen(open(os.path.join(drive, "RES", "BEFORE.DMP"), "rb").read())
        passed = failed = 0
        reports = {}
        for case in all_cases:
            try:
                dos = dos_outcome(drive, case)
                reports[case.name] = dos[1]
                problems = verify(case, drive, dos, linux_outcome(work, options.linux, case), sites, before)
            except (OSError, ValueError, AssertionError, subprocess.SubprocessError) as error:
                problems = [f"{type(error).__name__}: {error}"]
            if problems:
                failed += 1
                print(f"FAIL {case.name} {case.args}")
                for problem in problems:
                    print(f"     {problem}")
            else:
                passed += 1
                print(f"ok   {case.name} {case.args}")
        for problem in separate_checks(reports, sites):
            failed += 1
            print(f"FAIL {problem}")
        print(f"dos: {passed} passed, {failed} failed")
        return 1 if failed else 0
    finally:
        if not options.keep:
            for dirpath, dirnames, filenames in os.walk(work):
                for name in dirnames + filenames:
                    try:
                        os.chmod(os.path.join(dirpath, name), 0o755)
                    except OSError:
                        pass
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
