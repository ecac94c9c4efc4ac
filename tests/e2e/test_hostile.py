"""Hostile input through the real binary: tag records, file names and keys holding every byte
value, long arguments and command tails, binary files, sizes beyond 32 bits.

On a terminal (a pseudo-terminal under an emulator) the bytes of such input show only as their
glyphs of the PC character set: the raw stream carries no escape sequence but the program's
own, no control byte but CR, LF and BEL, and is well-formed UTF-8.
"""
import os
import random
import re
import signal
import time
import unittest

from program import BINARY, CONSOLE_SEQUENCES, WAIT, Terminal
from scratch import (LONG_ARGUMENT, Scratch, crlf, linux_only, new_text, lf, pinned_clock, record,
                     takes_preloaded_library)

# The PC character set's glyphs for the bytes 00h-1Fh (00h shows blank) and 7Fh; the codec
# gives the others.
CONTROL_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def glyphs(data):
    return "".join(CONTROL_GLYPHS[b] if b < 0x20 else "⌂" if b == 0x7F else bytes([b]).decode("cp437")
                   for b in data)


# Every byte but the four that the console's character rule acts on (BEL, BS, LF, CR), in four
# records of 63, and a record of escape sequences a terminal would obey.
EVERY_BYTE = bytes(b for b in range(256) if b not in (7, 8, 10, 13))
HOSTILE_RECORDS = [EVERY_BYTE[i:i + 63] for i in range(0, 252, 63)] + [
    b"\x1b]0;PWNED\x07\x1b[2J\x1b[31mRED\x9b2J\x1bc\x1bP0;1|x\x1b\\\x00\x1a\r\n"]


def import_lines(data):
    """The records an import makes of a text file: lines end at CR LF, a lone CR or a lone LF, a
    Ctrl-Z ends the text, a line of more than 64 characters is left out."""
    text = data.split(b"\x1a", 1)[0]
    lines = re.split(rb"\r\n?|\n", text)
    if lines and lines[-1] == b"":
        lines.pop()
    return [record(line[:255]) for line in lines if len(line) <= 64]


class Hostile(unittest.TestCase):
    def scratch(self, tags=("Tagline",), **kw):
        s = Scratch(tag_records=tags, **kw)
        self.addCleanup(s.close)
        return s

    def assertOnlyGlyphs(self, raw):
        """Raw terminal output: the console's own sequences, CR, LF, BEL and UTF-8 glyphs."""
        rest = CONSOLE_SEQUENCES.sub(b"", raw)
        self.assertNotIn(b"\x1b", rest)
        text = rest.decode("utf-8")  # strict: a raw byte 80h-FFh fails here
        controls = sorted({c for c in text if (c < " " and c not in "\r\n\a") or "\x7f" <= c < "\xa0"})
        self.assertEqual(controls, [])

    def in_terminal(self, s, args, steps=(), env=None):
        t = s.terminal(*args, env=env)
        self.addCleanup(t.close)
        for wait, keys in steps:
            t.wait_for(wait)
            t.send(keys)
        t.wait_exit()
        self.assertOnlyGlyphs(t.raw)
        return t, "".join(t.screen.display)  # full rows joined: text that wraps stays whole

    def test_tag_records_reach_the_terminal_as_glyphs(self):
        for rec in HOSTILE_RECORDS:
            with self.subTest(rec[:8]):
                s = self.scratch(tags=(rec.ljust(64, b"~"),))
                t, screen = self.in_terminal(s, ["/C", "CON"], [("(y/n)?", b"y")])
                self.assertEqual(t.status, 0)
                self.assertIn("MorBEL Version 1.30.", screen)  # nothing cleared the screen
                if rec is not HOSTILE_RECORDS[-1]:
                    self.assertIn(glyphs(rec), screen)
                else:
                    self.assertIn(glyphs(b"\x1b]0;PWNED"), screen)
                    self.assertIn(glyphs(b"\x1b[2J\x1b[31mRED\x9b2J\x1bc\x1bP0;1|x\x1b\\ \x1a"), screen)

    @linux_only("arguments, PATH and directory names of any byte value: Windows' are UTF-16 text")
    def test_names_reach_the_terminal_as_glyphs(self):
        high = bytes(range(0x7F, 0x100))  # bytes that can stand in an argument
        for chunk in (high[:60], high[60:120], high[120:]):
            with self.subTest(chunk[:4]):
                s = self.scratch()
                t, screen = self.in_terminal(s, ["/F", b"\\" + chunk + b"\\x"])
                self.assertIn("Path or file not found: C:\\" + glyphs(chunk) + "\\X", screen)

        # A tag file found along a DOS PATH through a directory with such a name: the path shows
        # in the prompt.
        s = self.scratch(tags=None, cwd="WORK")
        name = b"\xe9\x9b\xff"
        os.makedirs(os.path.join(s.root.encode(), name))
        with open(os.path.join(s.root.encode(), name, b"MORBEL.TAG"), "wb") as f:
            f.write(record("Along a strange path"))
        s.write("WORK/SRC.TXT", crlf("new"))
        t, screen = self.in_terminal(s, ["/A", "SRC.TXT"], [("(A/o)?", b"a")],
                                     env={"PATH": b"C:\\" + name})
        self.assertIn("Append or Overwrite C:\\" + glyphs(name) + "\\MORBEL.TAG file (A/o)? A", screen)

        # A working directory whose host name holds escape sequences shows under its alias.
        s = self.scratch(tags=None)
        hostile = b"\x1b]0;PWNED\x07\x1b[2J dir"
        os.makedirs(os.path.join(s.root.encode(), hostile))
        with open(os.path.join(s.root.encode(), hostile, b"MORBEL.TAG"), "wb") as f:
            f.write(record("Tagline"))
        with open(os.path.join(s.root.encode(), hostile, b"MSGTMP"), "wb") as f:
            f.write(crlf("body"))
        s.cwd = hostile.decode("latin-1")
        t = Terminal([BINARY], s.env, os.path.join(s.root.encode(), hostile))
        self.addCleanup(t.close)
        self.assertEqual(t.wait_exit(), 0, t.lines)
        self.assertOnlyGlyphs(t.raw)
        self.assertRegex("".join(t.screen.display), r"Adding a tagline to C:\\[A-Z0-9_]{1,6}~1\\MSGTMP file")

    @linux_only("control keys typed for CON: the Windows console's line editor takes them (Esc "
                "clears the line), and Wine's takes ESC as the start of a sequence of the terminal")
    def test_typed_keys_echo_as_glyphs(self):
        s = self.scratch()
        typed = b"\x1b]0;PWNED\x07 \x01\x02\x7f\x1f x\r"
        t, screen = self.in_terminal(s, ["/A", "CON"], [("(A/o)?", b"o"), ("% complete", typed + b"\x04")])
        self.assertEqual(t.status, 0)
        self.assertIn("←]0;PWNED", screen)
        # DEL is Backspace: it takes back the key before it.
        self.assertEqual(s.read("MORBEL.TAG"), record(b"\x1b]0;PWNED\x07 \x01\x1f x"))

    def test_without_a_terminal_only_lf_and_bel_are_control_bytes(self):
        s = self.scratch(tags=[r.ljust(64, b"~") for r in HOSTILE_RECORDS])
        result = s.run("/C", "CON", keys=b"y")
        self.assertEqual(result.status, 0, result)
        text = result.screen_bytes.decode("utf-8")  # strict
        controls = sorted({c for c in text if (c < " " and c not in "\n\a") or "\x7f" <= c < "\xa0"})
        self.assertEqual(controls, [])
        self.assertIn(glyphs(b"\x1b]0;PWNED"), text)
        self.assertIn("5 taglines processed.", text)

    def test_long_arguments_and_command_tails(self):
        cases = [
            # (arguments, exit status, console lines after the banner, or None; file to check)
            (["/F", "q" * 300], 2, ["", "Path or file not found: C:\\QQQQQQQQ\a", ""], None),
            (["/A", "q" * 300], 2, ["", "Path or file not found: C:\\QQQQQQQQ\a", ""], None),
            (["/C", "q" * 300], 0, None, ("QQQQQQQQ", new_text("Tagline"))),
            (["/F", "MSGTMP.TXT", "\t " * 3000, "/B"], 0, None,
             ("MSGTMP.TXT", crlf("body", "", "MorBEL 1.30 - Tagline"))),
            (["x"] * 3000, 64, ["", "Type MORBEL ? or MORBEL /H for help.", ""], None),
            (["/H", "z" * LONG_ARGUMENT], 0, None, None),
            (["/F", "\\" + "d\\" * 140 + "x"], 2, None, None),
        ]
        for args, status, lines, check in cases:
            with self.subTest(args=[a[:12] for a in args[:3]]):
                s = self.scratch()
                s.write("MSGTMP.TXT", crlf("body"))
                result = s.run(*args)
                self.assertEqual(result.status, status, result)
                self.assertEqual(result.stdout, b"")
                if lines is not None:
                    self.assertEqual(result.lines, lines)
                if check is not None:
                    self.assertEqual(s.read(check[0]), check[1])

    def test_binary_files(self):
        data = random.Random(1).randbytes(256 * 1024)
        data = data.replace(b"\x1a", b"\x1b")  # the whole file is read: no Ctrl-Z ends it early
        s = self.scratch()
        s.write("SRC.BIN", data)
        result = s.run("/A", "SRC.BIN", keys=b"O")
        self.assertEqual(result.status, 0, result)
        expected = import_lines(data)
        self.assertGreater(len(expected), 100)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(expected))
        self.assertIn(f"{len(expected)} taglines processed.", result.lines)

        # A tag file of binary records: the line appended is one of them, without its trailing
        # spaces.
        s.write("MSGTMP", crlf("body"))
        result = s.run()
        self.assertEqual(result.status, 0, result)
        appended = s.read("MSGTMP")[len(crlf("body")):]
        self.assertIn(appended, {b"MorBEL 1.30 - " + r.rstrip(b" ") + b"\r\n" for r in expected})


def drawn_record(clock, count):
    """The record that the generator draws among count records with the clock at hh:mm:ss.hh:
    one step below 65,536 records, the high halves of two steps joined below 2^32, of four
    beyond, reduced modulo the count."""
    hour, minute, rest = clock.split(":")
    second, hundredths = (int(x) for x in rest.split("."))
    state = second << 24 | hundredths << 16 | int(hour) << 8 | int(minute)
    steps = 1 if count < 1 << 16 else 2 if count < 1 << 32 else 4
    joined = 0
    for _ in range(steps):
        state = (state * 0x08088405 + 1) & 0xFFFFFFFF
        joined = joined << 16 | state >> 16
    return joined % count


class BeyondFourGiB(unittest.TestCase):
    """Tag files around 4 GiB and of 2^32 records (sparse: holes of zeros and a few records).
    Record counts and positions are 64 bits: nothing wraps, an append goes to the end, every
    record can be drawn. The import's figure counts bytes in 64 bits."""

    def sparse(self, s, name, size, records=()):
        """A file of size bytes, zeros but for the given (record number, bytes) pairs."""
        path = s.path(name)
        with open(path, "wb") as f:
            f.truncate(size)
            for number, data in records:
                f.seek(number * 64)
                f.write(data)
        if os.stat(path).st_blocks * 512 > 1 << 20:
            self.skipTest("the file system holds no sparse files")
        return path

    def scratch(self):
        s = Scratch(tag_records=None)
        self.addCleanup(s.close)
        return s

    def test_append_goes_to_the_end(self):
        # Just under, at and past 4 GiB, with an incomplete last record, and 2^32 records.
        sizes = [(1 << 32) - 64, 1 << 32, (1 << 32) + 192, (1 << 32) + 100, 1 << 38]
        head = record("first") + record("second")
        for size in sizes:
            with self.subTest(size=size):
                s = self.scratch()
                self.sparse(s, "MORBEL.TAG", size, [(0, head)])
                s.write("SRC.TXT", lf("new one", "new two"))
                result = s.run("/A", "SRC.TXT", keys=b"A")
                self.assertEqual(result.status, 0, result)
                self.assertIn("2 taglines processed.", result.lines)
                end = size // 64 * 64
                self.assertEqual(os.path.getsize(s.path("MORBEL.TAG")), end + 128)
                with open(s.path("MORBEL.TAG"), "rb") as f:
                    self.assertEqual(f.read(320), head + b"\0" * 192)
                    f.seek(end)
                    self.assertEqual(f.read(), record("new one") + record("new two"))

    def test_import_crosses_four_gib_and_the_next_one_appends(self):
        s = self.scratch()
        self.sparse(s, "MORBEL.TAG", (1 << 32) - 64, [(0, record("first"))])
        for lines in (["a", "b", "c", "d", "e"], ["f", "g"]):
            s.write("SRC.TXT", lf(*lines))
            result = s.run("/A", "SRC.TXT", keys=b"A")
            self.assertEqual(result.status, 0, result)
        with open(s.path("MORBEL.TAG"), "rb") as f:
            self.assertEqual(f.read(128), record("first") + b"\0" * 64)
            f.seek((1 << 32) - 64)
            self.assertEqual(f.read(), b"".join(record(x) for x in "abcdefg"))

    @unittest.skipUnless(takes_preloaded_library(), "a static program does not take faketime")
    def test_draw_reaches_records_past_the_thirty_two_bit_limits(self):
        clock = "12:34:56.78"
        for count in [(1 << 26) + 3, (1 << 32) + 5]:
            with self.subTest(count=count):
                s = self.scratch()
                drawn = drawn_record(clock, count)
                self.sparse(s, "MORBEL.TAG", count * 64, [(drawn, record("Drawn"))])
                s.write("MSGTMP", b"")
                result = s.run(env=pinned_clock(clock))
                self.assertEqual(result.status, 0, result)
                self.assertEqual(s.read("MSGTMP"), lf(b"MorBEL 1.30 - Drawn"))

    @linux_only("/dev/stdout as the target: MORBEL.EXE writes nothing to standard output")
    def test_export_counts_every_record(self):
        # Ended early by the test: the target is a pipe that the test stops reading after more
        # lines than a count cut to 32 bits (3) would give, with the figure of the whole count.
        s = self.scratch()
        size = (1 << 32) + 192
        self.sparse(s, "MORBEL.TAG", size, [(0, record("first")), (4, record("fifth"))])
        run = s.start("/C", "/dev/stdout")
        self.addCleanup(run.close)
        run.send(b"y")
        deadline = time.monotonic() + WAIT
        while run.stdout.count(b"\n") < 5 and time.monotonic() < deadline:
            run._pump(0.05)
        self.assertEqual(run.stdout.split(b"\n")[:5],
                         [b"first", b"\0" * 64, b"\0" * 64, b"\0" * 64, b"fifth"])
        run.signal(signal.SIGTERM)
        run.wait_exit()
        self.assertIn("STDOUT file...   0% complete", run.screen)
        self.assertNotIn("taglines processed", run.screen)
        self.assertEqual(os.path.getsize(s.path("MORBEL.TAG")), size)

    @unittest.skipUnless(os.environ.get("CI") or os.environ.get("MORBEL_SLOW_TESTS"),
                         "reads 4 GiB (about a minute): runs in CI, or with MORBEL_SLOW_TESTS=1")
    @unittest.skipIf(os.environ.get("MORBEL_SANITIZED"), "runs once, in the main build")
    def test_import_source(self):
        s = self.scratch()
        s.write("MORBEL.TAG", b"")
        # The hole is one line of 4 GiB zeros ending in "line one": left out; "line two" is a
        # tagline. Every byte is read: the figure ends at 100.
        tail = crlf("line one", "line two")
        self.sparse(s, "SRC.TXT", (1 << 32) + len(tail), [((1 << 32) // 64, tail)])
        result = s.run("/A", "SRC.TXT", keys=b"O", timeout=600)
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MORBEL.TAG"), record("line two"))
        self.assertIn("Reading C:\\SRC.TXT file... 100% complete", result.lines)
        self.assertIn("1 taglines processed.", result.lines)


if __name__ == "__main__":
    unittest.main()
