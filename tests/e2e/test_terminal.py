"""The console on a real terminal (through an emulator) and without one.

The program itself shows the banner, the help screen, the usage hint, the two prompts and the
text of CON; the character rule, the key protocol and the rendering are driven through the
console probe, a test program that runs a script of console steps (see
tests/probe/console_probe.cc).
"""
import os
import re
import resource
import signal
import subprocess
import termios
import unittest

from faultkit import (HeldFifo, ignore_signal_and_limit, wait_blocked, wait_until,
                      waits_without_limit)
from program import (BANNER, BINARY, HELP, PROBE, TERMINAL_HEARS_BELLS, USAGE, WINDOWS,
                     high_intensity, run_plain)
from scratch import Scratch, crlf, lf, linux_only, linux_only_here, new_text, record

FIFO = "a FIFO as the import's source (Wine opens none)"
NARROW = ("a narrow screen: the program's lines that name the scratch directory wrap elsewhere "
          "on Windows, whose path for it is longer than C:\\")
# The key that ends a text typed for CON at the start of a line, and how it shows: the
# terminal's end-of-input key on Linux, Ctrl-Z on the Windows console.
END_OF_TEXT, END_SHOWN = (b"\x1a", "^Z") if WINDOWS else (b"\x04", "^D")
LOCALE = ("the terminal's character set from the locale: the cells of the Windows console are "
          "Unicode, a combining mark joins its letter")

# The glyphs of the PC character set, byte 00h showing as a space.
CP437 = (" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" + "".join(map(chr, range(32, 127))) + "⌂"
         + bytes(range(128, 256)).decode("cp437"))
# The same bytes where the locale's character set is not UTF-8.
ASCII_ONLY = "".join(" " if b == 0 else chr(b) if 32 <= b < 127 else "?" for b in range(256))

IMPORT_PROMPT = "Append or Overwrite C:\\MORBEL.TAG file (A/o)? "
EXPORT_PROMPT = "C:\\OUT.TXT already exist. Overwrite (y/n)? "


def rows(lines=25, **content):
    """A screen's lines: content maps "r<row>" to the text of that row, other rows are blank."""
    screen = [""] * lines
    for key, text in content.items():
        screen[int(key[1:])] = text
    return screen


def end_session(leader):
    """Kills what is left of the processes in the session of leader (a shell and its jobs)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == leader:
            try:
                os.kill(int(entry), signal.SIGKILL)
            except OSError:
                pass


def glyph_rows(table):
    return [table[i:i + 64] for i in range(0, 256, 64)]


class Console(unittest.TestCase):
    """Each test has its own drive C: holding a tag file, also the working directory."""

    def setUp(self):
        self.drive = Scratch(tag_records=("First tagline", "Second tagline"))
        self.addCleanup(self.drive.close)

    def run_terminal(self, *args, program=BINARY, keys=b"", env=None, **options):
        with self.drive.terminal(*args, program=program, env=env, **options) as terminal:
            if keys:
                terminal.send(keys)
            terminal.wait_exit()
        return terminal

    def start_terminal(self, *args, program=BINARY, env=None, **options):
        terminal = self.drive.terminal(*args, program=program, env=env, **options)
        self.addCleanup(terminal.close)
        return terminal

    def probe(self, *steps, **options):
        return self.run_terminal(*steps, program=PROBE, **options)

    def assertRestored(self, terminal):
        """The terminal as the run found it: modes, drawing attributes, a visible cursor."""
        self.assertEqual(terminal.modes_after, terminal.modes_before, "terminal modes")
        self.assertFalse(high_intensity(terminal.screen.cursor.attrs), "drawing attributes")
        self.assertEqual(terminal.screen.cursor.attrs.fg, "default", "drawing attributes")
        self.assertFalse(terminal.screen.cursor.hidden, "cursor")
        if b"\x1b[?25l" in terminal.raw:
            self.assertGreater(terminal.raw.rindex(b"\x1b[?25h"), terminal.raw.rindex(b"\x1b[?25l"))


class Program(Console):
    """What the program shows on the terminal."""

    def test_banner_in_high_intensity_and_the_rest_normal(self):
        t = self.run_terminal("/H")
        self.assertEqual(t.status, 0)
        self.assertTrue(t.lines[1].startswith(BANNER), t.lines)
        for row in range(25):
            for column in range(80):
                cell = t.cell(column, row)
                if cell.data != " ":
                    self.assertEqual(high_intensity(cell), row == 1, (row, column, t.lines[row]))
                    if row != 1:
                        self.assertEqual((cell.fg, cell.bold), ("default", False))
                    self.assertEqual(cell.bg, "default")
        self.assertRestored(t)

    def test_help_screen_and_usage_hint(self):
        for args, text, status in ((["/H"], HELP, 0), (["?"], HELP, 0), (["/X"], USAGE, 64)):
            t = self.run_terminal(*args)
            self.assertEqual(t.status, status, args)
            self.assertEqual(t.lines[0], "", args)
            self.assertEqual(t.lines[2:], text + [""] * (23 - len(text)), args)
            self.assertEqual(t.cursor, (0, 2 + len(text)), args)

    def test_standard_output_redirected_to_a_file(self):
        with open(self.drive.path("OUT"), "wb") as out:
            t = self.run_terminal("/H", stdout=out)
        self.assertEqual(t.status, 0)
        self.assertEqual(t.lines[2:2 + len(HELP)], HELP)
        self.assertEqual(self.drive.read("OUT"), b"")

    def test_escape_sequences_in_a_tagline_are_shown_not_obeyed(self):
        # The export to CON shows the records on the screen. (Names cannot carry an ESC: it
        # separates arguments, and no DOS name holds a control character.)
        self.drive.write("MORBEL.TAG", record("\x1b[2Jcleared?") + record("\x1b[31mred?"))
        t = self.start_terminal("/C", "CON")
        t.wait_for("Overwrite (y/n)? ")
        t.send(b"y")
        self.assertEqual(t.wait_exit(), 0)
        self.assertTrue(t.lines[1].startswith(BANNER), t.lines)
        self.assertEqual(t.lines[5:10], ["←[2Jcleared?", "←[31mred?",
                                         "Creating C:\\CON file... 100% complete", "",
                                         "2 taglines processed."])
        self.assertNotIn(b"\x1b[2J", t.raw)
        self.assertNotIn(b"\x1b[31m", t.raw)

    def test_prompt_text_and_bell_are_shown_before_the_key_wait(self):
        self.drive.write("OUT.TXT", crlf("keep me"))
        t = self.start_terminal("/C", "OUT.TXT")
        t.wait_at_prompt(EXPORT_PROMPT)
        # The test sends no key before the bell: a program that waited first would hang here.
        if TERMINAL_HEARS_BELLS:
            self.assertEqual(t.bells[0], (EXPORT_PROMPT.ljust(80), len(EXPORT_PROMPT)))
        self.assertEqual(t.cursor, (len(self.drive.to_host(EXPORT_PROMPT)), 3))
        t.send(b"n")
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(t.lines[3], EXPORT_PROMPT + "N")
        self.assertEqual(self.drive.read("OUT.TXT"), crlf("keep me"))
        self.assertRestored(t)

    def test_import_prompt_answers(self):
        # An extended key (Up) is neither O nor o, so it answers A (append).
        for key, echoed, tags in ((b"o", "O", ["new"]), (b"\x1b[A", "A", ["old", "new"])):
            self.drive.write("MORBEL.TAG", record("old"))
            self.drive.write("SRC.TXT", crlf("new"))
            t = self.start_terminal("/A", "SRC.TXT")
            t.wait_for(IMPORT_PROMPT)
            t.send(key)
            self.assertEqual(t.wait_exit(), 0, key)
            self.assertEqual(t.lines[3], IMPORT_PROMPT + echoed, key)
            self.assertEqual(self.drive.read("MORBEL.TAG"), b"".join(map(record, tags)), key)

    @linux_only("the terminal's modes while the run waits: Wine's console sets them for itself")
    def test_output_processing_stays_as_the_user_has_it(self):
        # With LF turned into CR LF or not, the screen is the same, and the terminal's output
        # modes are the user's while the run waits.
        for onlcr in (True, False):
            self.drive.write("SRC.TXT", crlf("new"))
            t = self.start_terminal("/A", "SRC.TXT", onlcr=onlcr)
            t.wait_for(IMPORT_PROMPT)
            self.assertEqual(termios.tcgetattr(t.slave)[1], t.modes_before[1], onlcr)
            t.send(b"o")
            self.assertEqual(t.wait_exit(), 0, onlcr)
            self.assertEqual(t.lines[1:8], [BANNER, "", IMPORT_PROMPT + "O", "",
                                            "Reading C:\\SRC.TXT file... 100% complete", "",
                                            "1 taglines processed."], onlcr)
            self.assertRestored(t)
        # So another program writing to the same terminal meanwhile keeps its line ends: lines
        # it writes while the run waits at its prompt each start in column 0.
        self.drive.write("OUT.TXT", crlf("keep me"))
        script = ("(while [ ! -e GO ]; do /bin/sleep 0.01; done; printf 'one\\ntwo\\n') & "
                  f"exec {BINARY} /C OUT.TXT")
        t = self.start_terminal("-c", script, program="/bin/sh")
        t.wait_for_bell()
        self.drive.write("GO", b"")
        t.wait_for("two")
        self.assertEqual(t.lines[3:5], [EXPORT_PROMPT + "one", "two"])
        t.send(b"n")
        self.assertEqual(t.wait_exit(), 0)

    def test_break_at_the_prompt(self):
        # The interrupt key of the terminal and an interrupt signal both break the run.
        for name, act in (("Ctrl-C", lambda t: t.send(b"\x03")),
                          ("SIGINT", lambda t: t.signal(signal.SIGINT))):
            self.drive.write("SRC.TXT", crlf("new"))
            before = self.drive.read("MORBEL.TAG")
            t = self.start_terminal("/A", "SRC.TXT")
            t.wait_for(IMPORT_PROMPT)
            act(t)
            self.assertEqual(t.wait_exit(), 255, name)
            self.assertEqual(t.lines[3:5], [IMPORT_PROMPT + "^C", ""], name)
            self.assertEqual(t.cursor, (0, 4), name)
            self.assertEqual(self.drive.read("MORBEL.TAG"), before, name)
            self.assertRestored(t)


class Maintenance(Console):
    """Import and export on the terminal: the live percentage, the cursor, a break at a prompt."""

    def test_percentage_is_rewritten_in_place_and_the_cursor_hidden_meanwhile(self):
        cases = [
            # (args, text written first, screen line of the field, summary)
            (["/A", "SRC.TXT"], b"o", "Reading C:\\SRC.TXT file... 100% complete", "2 taglines processed."),
            (["/C", "OUT.TXT"], b"", "Creating C:\\OUT.TXT file... 100% complete", "2 taglines processed."),
        ]
        for args, key, field, summary in cases:
            self.drive.write("MORBEL.TAG", record("one") + record("two"))
            self.drive.write("SRC.TXT", crlf("a", "b"))
            t = self.start_terminal(*args)
            t.wait_started()
            if key:
                t.wait_for(IMPORT_PROMPT)
                t.send(key)
            self.assertEqual(t.wait_exit(), 0, args)
            self.assertIn(field, t.lines, args)
            self.assertEqual(t.lines[t.lines.index(field) + 2], summary, args)
            self.assertFalse(t.screen.cursor.hidden, args)
            self.assertEqual(t.lines.count(field), 1, args)
            self.assertRestored(t)
            if WINDOWS:
                continue  # Wine's console draws the cells, and hides the cursor at each change
            # Hidden before the work starts, the figure 50 first, 100 left in its place, shown at
            # the end. (Only changed cells are sent, so 100 over 50 arrives as "1" and "0".)
            work = t.raw[t.raw.index(field.split(" file")[0].encode()):]
            self.assertLess(t.raw.index(b"\x1b[?25l"), t.raw.index(field.split(" ")[0].encode()), args)
            self.assertIn(b"50", work, args)
            self.assertGreater(t.raw.rindex(b"\x1b[?25h"), t.raw.index(summary.encode()), args)

    def test_break_at_the_overwrite_prompt(self):
        self.drive.write("OUT.TXT", b"keep me")
        t = self.start_terminal("/C", "OUT.TXT")
        t.wait_at_prompt(EXPORT_PROMPT)
        t.send(b"\x03")
        self.assertEqual(t.wait_exit(), 255)
        self.assertEqual(t.lines[3:5], [EXPORT_PROMPT + "^C", ""])
        self.assertEqual(self.drive.read("OUT.TXT"), b"keep me")
        self.assertRestored(t)


@linux_only("the console probe, a Linux program")
class CharacterRule(Console):
    """The character rule on the terminal, through the probe."""

    def test_moves_wraps_and_scrolls(self):
        cases = [
            # (steps, screen, cursor)
            (["tabc", "x0a", "tdef"], rows(r0="abc", r1="   def"), (6, 1)),
            (["t" + "x" * 80, "x0d0a", "ty"], rows(r0="x" * 80, r2="y"), (1, 2)),
            (["t" + "x" * 79, "tyz"], rows(r0="x" * 79 + "y", r1="z"), (1, 1)),
            # After the last column the terminal's deferred wrap must not shift anything.
            (["t" + "x" * 80, "m80,1", "tz"], rows(r0="x" * 79 + "z"), (0, 1)),
            (["t" + "x" * 80, "m6,2", "tz"], rows(r0="x" * 80, r1="     z"), (6, 1)),
            (["x08", "tA"], rows(r0="A"), (1, 0)),
            (["tab", "x08", "tc"], rows(r0="ac"), (2, 0)),
            (["tab", "x0808"], rows(r0="ab"), (0, 0)),
            (["tab", "x0d", "tc"], rows(r0="cb"), (1, 0)),
            (["ta", "x07", "tb"], rows(r0="ab"), (2, 0)),
            (["x09", "tz"], rows(r0="○z"), (2, 0)),
            (["ttop", "m1,2", "tsecond", "m1,25", "tlast", "x0a"],
             rows(r0="second", r23="last"), (4, 24)),
            (["ttop", "m1,2", "tsecond", "m1,25", "t" + "x" * 81],
             rows(r0="second", r23="x" * 80, r24="x"), (1, 24)),
            (["m1,25", "t" + "x" * 80], rows(r23="x" * 80), (0, 24)),
            (["m80,25", "tx"], rows(r23=" " * 79 + "x"), (0, 24)),
            (["m81,1", "m1,26", "ta"], rows(r0="a"), (1, 0)),
        ]
        for steps, screen, cursor in cases:
            t = self.probe(*steps)
            self.assertEqual(t.status, 0, steps)
            self.assertEqual(t.lines, screen, steps)
            self.assertEqual(t.cursor, cursor, steps)
            self.assertEqual(len(t.bells), 1 if "x07" in steps else 0, steps)

    def test_start_position_from_the_terminal(self):
        # The shell left the cursor in column 11 of row 6; the first LF keeps that column.
        t = self.probe("c", "x0a", "tnext", before=b"\x1b[6;11H")
        self.assertEqual(t.lines[5], " " * 10 + "11,6")
        self.assertEqual(t.lines[6], " " * 14 + "next")
        # Without an answer the cursor counts as in column 1 of the last row.
        t = self.probe("c", answer=False)
        self.assertEqual(t.queries, 1)
        self.assertIn("1,25", t.lines[0])
        # A key typed while the program waits for the answer is kept for it.
        t = self.probe("k1", typed_before_answer=b"z")
        self.assertEqual(t.lines[0], "122")

    def test_screen_size_from_the_terminal(self):
        t = self.probe("m40,10", "txy", "m41,1", "m1,11", "tz", columns=40, lines=10)
        # 40 by 10: the x in the last cell scrolls; the moves to column 41 and row 11 do nothing.
        self.assertEqual(t.lines, rows(lines=10, r8="x".rjust(40), r9="yz"))
        self.assertEqual(t.cursor, (2, 9))

    def test_scrolled_in_line_takes_the_background(self):
        t = self.probe("m1,25", "a17", "tlast", "x0a")
        self.assertEqual(t.lines[23:], ["last", ""])
        self.assertEqual((t.cell(0, 23).fg, t.cell(0, 23).bg), ("white", "blue"))
        self.assertEqual([t.cell(c, 24).bg for c in (0, 79)], ["blue", "blue"])

    def test_attributes(self):
        cases = [
            # (attribute, foreground, background, bold)
            (0x07, "default", "default", False),
            (0x0F, "default", "default", True),
            (0x8F, "default", "default", True),
            (0x01, "blue", "black", False),
            (0x04, "red", "black", False),
            (0x06, "brown", "black", False),
            (0x03, "cyan", "black", False),
            (0x1E, "brown", "blue", True),
            (0x70, "black", "white", False),
            (0x4B, "cyan", "red", True),
        ]
        steps = [s for case in cases for s in (f"a{case[0]:02x}", "tX")]
        t = self.probe(*steps)
        for column, (attribute, fg, bg, bold) in enumerate(cases):
            cell = t.cell(column, 0)
            self.assertEqual((cell.data, cell.fg, cell.bg, cell.bold), ("X", fg, bg, bold), hex(attribute))
        # Intensity with colours shows in the bright range.
        self.assertIn(b"\x1b[0;1;93;44mX", t.raw)
        self.assertIn(b"\x1b[0;1;96;41mX", t.raw)
        self.assertRestored(t)

    def test_unchanged_cells_are_not_sent_again(self):
        t = self.probe("tReading ", "b", "p7", "p7", "p7", "e")
        self.assertEqual(t.lines[0], "Reading   7% complete")
        sent = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", t.raw)
        self.assertEqual(sent.count(b"7"), 1, t.raw)

    def test_cursor_visibility(self):
        cases = [
            # (steps, times hidden, times shown); a cursor the run leaves hidden is shown at its end
            (["H", "H"], 1, 1),
            (["H", "S", "S"], 1, 1),
            (["S"], 0, 1),
            ([], 0, 0),
        ]
        for steps, hides, shows in cases:
            t = self.probe(*steps, "f")
            self.assertFalse(t.screen.cursor.hidden, steps)
            self.assertEqual((t.raw.count(b"\x1b[?25l"), t.raw.count(b"\x1b[?25h")), (hides, shows), steps)

    def test_keys(self):
        cases = [
            (b"\r", [13]), (b"\x7f", [8]), (b"\x08", [8]), (b"\t", [9]), (b"a", [97]),
            (b"Z", [90]), (b"\x01", [1]),
            # Quit, literal-next and flow-control keys are ordinary keys (the suspend key
            # suspends: JobControl).
            (b"\x1c", [28]), (b"\x16", [22]), (b"\x13", [19]), (b"\x11", [17]),
            (b"\x1b[A", [0, 72]), (b"\x1b[B", [0, 80]), (b"\x1b[C", [0, 77]), (b"\x1b[D", [0, 75]),
            (b"\x1bOA", [0, 72]), (b"\x1bOD", [0, 75]), (b"\x1b[1;5C", [0, 77]),
            (b"\x1b[H", [0, 71]), (b"\x1b[F", [0, 79]), (b"\x1bOH", [0, 71]), (b"\x1bOF", [0, 79]),
            (b"\x1b[1~", [0, 71]), (b"\x1b[2~", [0, 82]), (b"\x1b[3~", [0, 83]), (b"\x1b[4~", [0, 79]),
            (b"\x1b[5~", [0, 73]), (b"\x1b[6~", [0, 81]), (b"\x1b[7~", [0, 71]), (b"\x1b[8~", [0, 79]),
            (b"\x1bOP", [0, 59]), (b"\x1bOQ", [0, 60]), (b"\x1bOR", [0, 61]), (b"\x1bOS", [0, 62]),
            (b"\x1b[11~", [0, 59]), (b"\x1b[12~", [0, 60]), (b"\x1b[13~", [0, 61]),
            (b"\x1b[14~", [0, 62]), (b"\x1b[15~", [0, 63]), (b"\x1b[17~", [0, 64]),
            (b"\x1b[18~", [0, 65]), (b"\x1b[19~", [0, 66]), (b"\x1b[20~", [0, 67]),
            (b"\x1b[21~", [0, 68]), (b"\x1b[23~", [0, 133]), (b"\x1b[24~", [0, 134]),
            (b"\x1b[[A", [0, 59]), (b"\x1b[Z", [0, 15]),
            # Once the cursor-position answer has come, its form is a modified F3 again.
            (b"\x1b[1;2R", [0, 61]),
            # Unknown sequences are swallowed whole.
            (b"\x1b[99~", []), (b"\x1b[?1;2c", []), (b"\x1b[200~", []), (b"\x1bOz", []),
            ("é".encode(), [130]), ("ü".encode(), [129]), ("£".encode(), [156]),
            ("░".encode(), [176]), ("€".encode(), []), (b"\xff", []),
            (b"\x1bx", [27, 120]), (b"\x00", [0, 3]),
            (b"\x1b", [27]),  # Escape alone, the last key: known as such only by the wait
        ]
        keys = b"".join(k for k, _ in cases)
        expected = [code for _, codes in cases for code in codes]
        t = self.probe(f"k{len(expected)}", keys=keys)
        self.assertEqual(t.status, 0)
        self.assertEqual([int(c) for c in "".join(t.screen.display).split()], expected)

    def test_glyphs_and_no_control_bytes(self):
        for lang, table in (("C.UTF-8", CP437), ("C", ASCII_ONLY)):
            t = self.probe("g", env={"LANG": lang})
            self.assertEqual(t.lines[:4], [r.rstrip() for r in glyph_rows(table)], lang)
            text = t.raw.decode("utf-8")
            self.assertFalse(re.search("[\x80-\x9f]", text), lang)
            # What remains without the probe's own sequences is printable and line ends.
            text = re.sub(r"\x1b\[(6n|[0-9;]*[ABCDmK]|\?25[hl])", "", text)
            self.assertFalse(re.search("[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]", text), (lang, text))


class Endings(Console):
    """Every kind of end gives the terminal back as the run found it, also when the cursor is
    hidden at that moment: modes, drawing attributes and a visible cursor. (On DOS a failure or
    a break leaves the cursor hidden; a Linux terminal is given back.)"""

    def test_every_end_gives_the_terminal_back(self):
        def import_then(act):
            """Answers the prompt; with an act, the import then waits for the rest of its source's
            first line (a FIFO), the cursor hidden, and the act ends it."""
            def drive(t, fifo):
                t.wait_for(IMPORT_PROMPT)
                t.send(b"a")
                if act is not None:
                    fifo.feed(b"new")
                    wait_blocked(t.process.pid, "pipe_read")
                    act(t)
            return drive

        cases = [
            # (how the run ends, arguments, what the test does, status, text shown)
            ("normal end", ["/A", "SRC.TXT"], import_then(None), 0, "1 taglines processed."),
            ("failure report", [], None, 100, "Runtime error 100 at "),
            ("interrupt key", ["/A", "SRC.TXT"], import_then(lambda t: t.send(b"\x03")), 255,
             "% complete"),
            ("SIGTERM", ["/A", "SRC.TXT"], import_then(lambda t: t.signal(signal.SIGTERM)),
             -signal.SIGTERM, "% complete"),
            ("SIGHUP", ["/A", "SRC.TXT"], import_then(lambda t: t.signal(signal.SIGHUP)),
             -signal.SIGHUP, "% complete"),
        ]
        for label, args, drive, status, text in cases:
            with self.subTest(label):
                if status not in (0, 100):
                    linux_only_here(self, FIFO)
                # An empty tag file makes the insertion fail, its cursor hidden.
                self.drive.write("MORBEL.TAG", b"" if label == "failure report" else record("old"))
                self.drive.write("MSGTMP", crlf("body"))
                if os.path.lexists(self.drive.path("SRC.TXT")):
                    os.unlink(self.drive.path("SRC.TXT"))
                fifo = None
                if status == 0:
                    self.drive.write("SRC.TXT", crlf("new"))
                else:
                    fifo = HeldFifo(self.drive.path("SRC.TXT"))
                    self.addCleanup(fifo.close)
                t = self.start_terminal(*args)
                if drive is not None:
                    drive(t, fifo)
                self.assertEqual(t.wait_exit(), status, t.lines)
                self.assertIn(text, "\n".join(t.lines))
                self.assertIn(b"\x1b[?25l", t.raw)  # the run hid the cursor
                self.assertRestored(t)
                self.assertTrue(high_intensity(t.cell(0, 1)))  # what was drawn stays as drawn
                if status == 255:
                    self.assertIn("^C", "\n".join(t.lines))
                if status < 0:
                    # The cursor on a line of its own below the line it stopped in, so that the
                    # shell's word about the signal writes over nothing.
                    self.assertEqual(t.cursor[0], 0)
                    self.assertEqual(t.lines[t.cursor[1] - 1], "Reading C:\\SRC.TXT file...    % complete")
                    self.assertEqual(t.lines[t.cursor[1]], "")


@linux_only("the suspend key and job control of a Linux shell")
class JobControl(Console):
    """The suspend key under a shell with job control: at each prompt and in the middle of an
    import the run stops with the terminal given back as the shell had it, and fg brings the
    program's line back as it was; the run then goes on, the key never taken as an answer."""

    def shell(self):
        t = self.start_terminal("-m", "-i", program="/bin/sh", env={"PS1": "$ ", "ENV": ""})
        self.addCleanup(end_session, t.process.pid)
        t.wait_for("$ ")
        return t

    def at_prompt(self, t):
        """The shell shows its prompt on the last line written."""
        return [line for line in t.lines if line][-1] == "$"

    def suspend_and_go_on(self, t, modes):
        """Presses the suspend key and checks the stopped run's terminal, then brings it back
        with fg and checks that its line shows again, with the cursor where it was."""
        line = t.lines[t.cursor[1]]
        column = t.cursor[0]
        t.wait_answered()
        os.write(t.master, b"\x1a")
        t.wait_until(lambda: "Stopped" in "\n".join(t.lines) and self.at_prompt(t), "stopped job")
        self.assertEqual(termios.tcgetattr(t.slave), modes)
        self.assertFalse(t.screen.cursor.hidden)
        answered = t.answers_sent
        os.write(t.master, b"fg\r")
        t.wait_until(lambda: t.answers_sent > answered and t.lines[t.cursor[1]] == line
                     and t.cursor[1] > t.lines.index("$ fg"), "the line drawn again")
        self.assertEqual(t.cursor[0], column)

    def test_suspend_at_the_prompts_and_in_an_import(self):
        cases = [
            # (label, arguments, prompt, key that answers it before the suspension (then the
            # import is held inside a read of its source), key after, tag file, target)
            ("import prompt", "/A SRC.TXT", IMPORT_PROMPT, b"", b"o", ["two"], None),
            ("overwrite prompt", "/C OUT.TXT", EXPORT_PROMPT, b"", b"y", ["old"], lf("old")),
            ("import", "/A SRC.TXT", IMPORT_PROMPT, b"a", b"", ["old", "one", "two"], None),
        ]
        for label, args, prompt, first, then, tags, target in cases:
            with self.subTest(label):
                self.drive.write("MORBEL.TAG", record("old"))
                self.drive.write("OUT.TXT", crlf("keep me"))
                if os.path.lexists(self.drive.path("SRC.TXT")):
                    os.unlink(self.drive.path("SRC.TXT"))
                fifo = HeldFifo(self.drive.path("SRC.TXT"))
                self.addCleanup(fifo.close)
                t = self.shell()
                modes = termios.tcgetattr(t.slave)
                os.write(t.master, f"{BINARY} {args}\r".encode())
                t.wait_for(prompt.rstrip())
                if first:
                    os.write(t.master, first)
                    fifo.feed(b"one\r\n")
                    t.wait_for("% complete")
                self.suspend_and_go_on(t, modes)
                os.write(t.master, then)
                if args.startswith("/A"):
                    t.wait_for("% complete")  # the source is open: its end can come
                    fifo.write(b"two\r\n")
                    fifo.close()
                t.wait_until(lambda: "taglines processed." in "\n".join(t.lines) and self.at_prompt(t),
                             "the end of the run")
                self.assertEqual(self.drive.read("MORBEL.TAG"), b"".join(map(record, tags)))
                if target is not None:
                    self.assertEqual(self.drive.read("OUT.TXT"), target)
                self.assertEqual(termios.tcgetattr(t.slave), modes)
                t.close()


@linux_only(FIFO)
class Resize(Console):
    """A window that changes its size during a run: the program's line is drawn again at the new
    width, and what comes after it follows it there."""

    def test_resize_during_an_import(self):
        cases = [
            # (columns after, the line drawn again, the screen from there at the end)
            (30, ["Reading C:\\SRC.TXT file...   0", "% complete"],
             ["Reading C:\\SRC.TXT file... 100", "% complete", "", "2 taglines processed."]),
            (20, ["Reading C:\\SRC.TXT f", "ile...   0% complete"],
             ["Reading C:\\SRC.TXT f", "ile... 100% complete", "", "2 taglines processed", "."]),
            (100, ["Reading C:\\SRC.TXT file...   0% complete"],
             ["Reading C:\\SRC.TXT file... 100% complete", "", "2 taglines processed."]),
        ]
        for columns, drawn, ended in cases:
            with self.subTest(columns=columns):
                self.drive.write("MORBEL.TAG", record("old"))
                if os.path.lexists(self.drive.path("SRC.TXT")):
                    os.unlink(self.drive.path("SRC.TXT"))
                fifo = HeldFifo(self.drive.path("SRC.TXT"))
                self.addCleanup(fifo.close)
                t = self.start_terminal("/A", "SRC.TXT")
                t.wait_for(IMPORT_PROMPT)
                t.send(b"a")
                fifo.feed(b"one\r\n")
                t.wait_for("% complete")
                t.wait_answered()
                t.resize(columns, 25)
                t.wait_until(lambda: t.lines[5:5 + len(drawn)] == drawn, "the line drawn again")
                fifo.write(b"two\r\n")
                fifo.close()
                self.assertEqual(t.wait_exit(), 0)
                self.assertEqual(t.lines[5:5 + len(ended)], ended)
                self.assertEqual(self.drive.read("MORBEL.TAG"), record("old") + record("one") + record("two"))
                self.assertRestored(t)
                t.close()


@linux_only("the terminal's answer to the cursor-position query: Wine's console asks none")
class LateAnswer(Console):
    """A terminal that answers the start-up cursor-position query late (a slow link): the
    answer is recognised whenever it comes and is never taken as a key, not even by the shell
    after the run. The test holds the answer until the run has gone on without it."""

    def test_answer_at_the_prompt_does_not_answer_it(self):
        self.drive.write("SRC.TXT", crlf("new"))
        t = self.start_terminal("/A", "SRC.TXT", hold_answers=True)
        t.wait_for(IMPORT_PROMPT)  # drawn without the answer
        t.release_answers()
        # Only the O sent now overwrites; an answer taken as a key would have appended.
        t.send(b"o")
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn(IMPORT_PROMPT + "O", t.lines)
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("new"))
        self.assertEqual(t.input_left(), b"")

    def test_answer_before_a_key_read_is_dropped(self):
        # The probe's start gives up on the answer and waits for a key; the answer comes, then z.
        t = self.start_terminal("k1", program=PROBE, hold_answers=True)
        t.wait_started()
        wait_until(lambda: waits_without_limit(t.process.pid), "the key wait")
        t.release_answers()
        t.send(b"z")
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(" ".join(t.lines).split(), ["122"])

    def test_answer_after_the_last_key_read_never_reaches_the_shell(self):
        # The answer comes once the screen is drawn without it, while the end waits for it.
        for args, status, text in ((["/H"], 0, HELP), (["/X"], 64, USAGE)):
            t = self.start_terminal(*args, hold_answers=True)
            t.wait_until(lambda: t.lines[2:2 + len(text)] == text, "the screen drawn")
            t.release_answers()
            self.assertEqual(t.wait_exit(), status, args)
            self.assertEqual(t.answers_sent, 1, args)
            self.assertEqual(t.input_left(), b"", args)
            self.assertRestored(t)


@linux_only("TERM: Wine's console draws with its own sequences whatever TERM says")
class LineTerminal(Console):
    """A terminal that cannot place its cursor gets plain text lines and no escape sequence at
    all; its keys are read as on any terminal."""

    def test_dumb_or_unnamed_terminal(self):
        for term in ("dumb", "", None):
            with self.subTest(term=term):
                self.drive.write("SRC.TXT", crlf("new", "é".encode()))
                t = self.start_terminal("/A", "SRC.TXT", term=term)
                t.wait_for(IMPORT_PROMPT)
                t.send(b"o")
                self.assertEqual(t.wait_exit(), 0)
                self.assertEqual((t.queries, b"\x1b" in t.raw), (0, False))
                start = t.lines.index(IMPORT_PROMPT + "O")
                self.assertEqual(t.lines[start:start + 5],
                                 [IMPORT_PROMPT + "O", "",
                                  "Reading C:\\SRC.TXT file... 100% complete", "",
                                  "2 taglines processed."])
                self.assertEqual(self.drive.read("MORBEL.TAG"),
                                 record("new") + record("é".encode()))
                self.assertRestored(t)

    def test_con_lines_and_typing(self):
        self.drive.write("MORBEL.TAG", record("one") + record("two"))
        t = self.start_terminal("/C", "CON", term="dumb")
        t.wait_for("(y/n)? ")
        t.send(b"y")
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn("\n".join(["one", "two", "Creating C:\\CON file... 100% complete", "",
                                 "2 taglines processed."]), "\n".join(t.lines))
        # Typed keys echo as they come; a key taken back is erased with BS, space, BS.
        t = self.start_terminal("/A", "CON", term="dumb")
        t.wait_for(IMPORT_PROMPT)
        t.send(b"o")
        t.send(b"abx")
        t.wait_for("abx")
        t.send(b"\x7fc\r\x04")
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn(b"abx\b \bc", t.raw)
        self.assertEqual(t.lines[t.lines.index(IMPORT_PROMPT + "O") + 2:][:2], ["abc", "^D"])
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("abc"))


class ConsoleDevice(Console):
    """CON on the terminal: what is written to it and what is typed for it stay readable in
    lines of their own above the program's line, whose figure is rewritten in its place."""

    RECORDS = ["Tagline number %d" % n for n in range(1, 41)]

    def export(self, records, before=b"", **options):
        self.drive.write("MORBEL.TAG", b"".join(map(record, records)))
        t = self.start_terminal("/C", "CON", before=before, **options)
        t.wait_for("(y/n)? ")
        t.send(b"y")
        self.assertEqual(t.wait_exit(), 0)
        self.assertRestored(t)
        return t

    def test_export_lines_and_figure(self):
        figure = "Creating C:\\CON file... 100% complete"
        cases = [
            # (records, what the shell left on the screen)
            (self.RECORDS[:3], b""),
            # The program's line moves down to the last row, then the lines above it scroll.
            (self.RECORDS, b""),
            # From the last row on, the lines scroll at once.
            (self.RECORDS[:3], b"".join(b"shell %d\r\n" % n for n in range(30))),
        ]
        for records, before in cases:
            with self.subTest(count=len(records), before=len(before)):
                if before:
                    linux_only_here(self, "what the shell left on the terminal: Wine's console "
                                          "starts blank at the terminal's top")
                t = self.export(records, before=before)
                # Every line whole, in order, the scrollback included, and nothing scrolled away
                # while the screen had room below.
                transcript = ([line.decode() for line in before.split(b"\r\n")[:-1]]
                              + ["", BANNER, "",
                                 "C:\\CON already exist. Overwrite (y/n)? Y", ""]
                              + records + [figure, "", f"{len(records)} taglines processed."])
                scrolled = max(0, len(transcript) + 1 - 25)
                if WINDOWS:
                    # Wine's console draws its window anew instead of scrolling the terminal,
                    # which so keeps no scrollback: the window holds the last of the lines.
                    everything, transcript = t.lines, transcript[scrolled:]
                else:
                    everything = t.scrolled_off + t.lines
                    self.assertEqual(len(t.scrolled_off), scrolled)
                self.assertEqual(everything[:len(transcript)], transcript)
                rest = everything[len(transcript):]
                self.assertEqual(rest, [""] * len(rest))

    @linux_only(NARROW)
    def test_export_on_a_narrow_screen(self):
        # 30 columns: a record and the figure's line each take two rows; the figure's line
        # moves down whole, its figure rewritten in its first row.
        records = ["short", "a tagline of thirty-six characters", "last"]
        t = self.export(records, columns=30)
        self.assertEqual(t.lines[6:14], ["", "short", "a tagline of thirty-six charac", "ters",
                                         "last", "Creating C:\\CON file... 100% c", "omplete",
                                         "3 taglines processed."])

    @linux_only(LOCALE)
    def test_export_shows_the_terminal_characters(self):
        records = ["Café".encode(), "中文 ok".encode(), b"\x82t\xe9", "e\u0301".encode(),
                   b"\xc3\x28 broken"]
        cases = [
            # (locale, how each record shows)
            ("C.UTF-8", ["Café", "中文 ok", "étΘ", "e╠ü", "├( broken"]),
            ("C", ["Caf??", "?????? ok", "?t?", "e??", "?( broken"]),
        ]
        for lang, shown in cases:
            with self.subTest(lang):
                t = self.export(records, env={"LANG": lang})
                self.assertEqual(t.lines[5:5 + len(shown)], shown)
                if lang == "C.UTF-8":
                    self.assertEqual(t.cell(2, 6).data, "文")  # a wide character takes two cells

    def test_insertion_into_con(self):
        for args, lines in ((["/F", "CON"], ["MorBEL 1.30 - First tagline"]),
                            (["/F", "CON", "/B"], ["", "MorBEL 1.30 - First tagline"])):
            self.drive.write("MORBEL.TAG", record("First tagline"))
            t = self.start_terminal(*args)
            self.assertEqual(t.wait_exit(), 0, args)
            self.assertEqual(t.lines[3:4 + len(lines)],
                             ["Adding a tagline to C:\\CON file"] + lines, args)
            self.assertEqual(t.cursor, (0, 4 + len(lines)), args)
            self.assertRestored(t)

    def import_typed(self, *steps, env=None, **screen):
        """Runs /A CON and sends each step's keys once its text shows."""
        self.drive.write("MORBEL.TAG", record("old"))
        t = self.start_terminal("/A", "CON", env=env, **screen)
        t.wait_for("A/o)? ")  # the end of the prompt, which a narrow screen wraps
        t.send(b"o")
        t.wait_for("% complete")
        for keys, shown in steps:
            t.send(keys)
            if shown:
                t.wait_for(shown)
        self.assertEqual(t.wait_exit(), 0)
        self.assertRestored(t)
        return t

    def test_typed_lines_stay_and_keep_the_terminal_characters(self):
        t = self.import_typed(("first line\r".encode(), "first line"),
                              ("café ok €\r".encode(), "€"),
                              (b"abc\x7f\x7fz\x1b[A\r", None),
                              (END_OF_TEXT, None))
        start = t.lines.index(IMPORT_PROMPT + "O")
        self.assertEqual(t.lines[start:start + 8],
                         [IMPORT_PROMPT + "O", "", "first line", "café ok €", "az", END_SHOWN,
                          "Reading C:\\CON file... 100% complete", ""])
        self.assertEqual(t.lines[start + 8], "3 taglines processed.")
        self.assertEqual(self.drive.read("MORBEL.TAG"),
                         record("first line") + record("café ok €".encode()) + record("az"))

    def test_typing_place_shows_the_cursor(self):
        self.drive.write("MORBEL.TAG", record("old"))
        t = self.start_terminal("/A", "CON")
        t.wait_for(IMPORT_PROMPT)
        t.send(b"a")
        t.send(b"xy")
        t.wait_for("xy")
        row = t.lines.index("xy")
        # (Wine's console shows its cursor when it draws next.)
        t.wait_until(lambda: (t.cursor, t.screen.cursor.hidden) == ((2, row), False),
                     "the cursor at the typing place")
        self.assertTrue(t.lines[row + 1].startswith("Reading C:\\CON file..."))
        t.send(b"\x04")  # Ctrl-D only ends the text at the start of a line: here it is a key
        t.send(b"\r" + END_OF_TEXT)
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(t.lines[row:row + 2], ["xy♦", END_SHOWN])
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("old") + record("xy\x04"))
        self.assertRestored(t)

    @linux_only(NARROW)
    def test_a_long_typed_line_goes_on_in_the_next_row(self):
        # 40 columns: 45 characters take two rows; taking back 6 goes back into the first.
        t = self.import_typed((b"x" * 45, "x" * 5), (b"\x7f" * 6 + b"yz\r", "x" * 39 + "y"),
                              (END_OF_TEXT, None), columns=40)
        start = t.lines.index("x" * 39 + "y")
        self.assertEqual(t.lines[start:start + 3], ["x" * 39 + "y", "z", END_SHOWN])
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("x" * 39 + "yz"))

    @linux_only(NARROW)
    def test_a_typed_line_takes_no_more_rows_than_the_screen_has(self):
        # 20 by 6: four rows above the program's line, so 80 of 100 keys are taken; 30 taken
        # back leave 50.
        t = self.import_typed((b"x" * 100, "\n".join(["x" * 20] * 4) + "\nReading C:\\CON file."),
                              (b"\x7f" * 30 + b"\r" + END_OF_TEXT, None), columns=20, lines=6)
        self.assertEqual(t.lines[:2], ["Reading C:\\CON file.", ".. 100% complete"])
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("x" * 50))

    @linux_only(LOCALE)
    def test_typed_characters_of_an_eight_bit_terminal(self):
        t = self.import_typed((b"caf\xe9\r", "caf?"), (b"\x04", None), env={"LANG": "C"})
        self.assertIn("caf?", t.lines)
        self.assertEqual(self.drive.read("MORBEL.TAG"), record(b"caf\xe9"))

    def test_break_while_typing(self):
        self.drive.write("MORBEL.TAG", record("old"))
        t = self.start_terminal("/A", "CON")
        t.wait_for(IMPORT_PROMPT)
        t.send(b"a")
        t.send(b"kept\rhalf")
        t.wait_for("half")
        t.send(b"\x03")
        self.assertEqual(t.wait_exit(), 255)
        self.assertIn("half", t.lines)
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("old") + record("kept"))
        self.assertRestored(t)


class WithoutTerminal(Console):
    """The plain text that the console writes to standard error without a terminal."""

    def plain(self, *steps, keys=b"", env=None):
        run = run_plain([PROBE, *steps], self.drive.environment(env), self.drive.root, keys=keys)
        return run.status, run.stdout, run.screen_bytes

    @linux_only("the console probe, a Linux program")
    def test_lines(self):
        cases = [
            (["tabc"], "abc\n"),
            (["x0a", "tab", "x0d0a"], "\nab\n"),
            (["tabc", "x0a", "tdef", "e"], "abc\n   def\n"),
            # A line is never broken, however long.
            (["t" + "x" * 80, "ty"], "x" * 80 + "y\n"),
            (["tab   ", "x0808", "e"], "ab\n"),
            (["ta", "x07", "tb", "e"], "a\ab\n"),
            (["tReading X file... ", "H", "b", "p5", "p50", "p100", "x0d0a0a", "tdone", "S", "e"],
             "Reading X file... 100% complete\n\ndone\n"),
            (["h", "x1b5b324a", "a1f", "tx", "e"], "←[2Jx\n"),
        ]
        for steps, expected in cases:
            status, stdout, stderr = self.plain(*steps)
            self.assertEqual((status, stdout), (0, b""), steps)
            self.assertEqual(stderr.decode("utf-8"), expected, steps)

    @linux_only("a DOS path of 79 characters on a drive C: of the scratch directory, and a file "
                "size limit (RLIMIT_FSIZE)")
    def test_long_lines_stay_whole_and_a_report_follows_its_line(self):
        # The console and standard output in one pipe: a line longer than a PC screen's 80
        # columns is one line, and the failure report comes after the line it interrupted (the
        # tag file stops growing after five records).
        deep = "\\".join(["ABCDEFGH"] * 7) + "\\MESSAGE.TXT"
        self.drive.write(deep.replace("\\", "/"), crlf("body"))
        self.drive.write("SRC.TXT", crlf(*[f"tagline {n}" for n in range(100)]))
        limit = ignore_signal_and_limit(resource.RLIMIT_FSIZE, 5 * 64 + 30, [signal.SIGXFSZ])
        for args, keys, options, expected in (
                (["/F", "C:\\" + deep], b"", {}, re.escape(f"\nAdding a tagline to C:\\{deep} file\n") + "$"),
                (["/A", "SRC.TXT"], b"o", {"preexec_fn": limit},
                 r"\nReading C:\\SRC\.TXT file\.\.\. +\d*% complete\n"
                 r"Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")):
            run = subprocess.run([BINARY, *args], input=keys, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, cwd=self.drive.root, env=self.drive.env,
                                 start_new_session=True, timeout=60, **options)
            self.assertRegex(run.stdout.decode(), expected, args)

    @linux_only("the console probe, a Linux program")
    def test_glyphs(self):
        # The character set of the locale, as the C library chooses it (LC_ALL, then LC_CTYPE,
        # then LANG, an empty one passed over) and says it. A locale that the C library does not
        # have is no UTF-8 locale, whatever its name says: the C library leaves the C locale.
        cases = [
            ({"LANG": "C.UTF-8"}, CP437),
            ({"LANG": "C"}, ASCII_ONLY),
            ({"LANG": "C.utf8"}, CP437),
            ({"LANG": "xx_XX.UTF-8"}, ASCII_ONLY),  # installed nowhere
            ({"LANG": "UTF-8"}, ASCII_ONLY),
            ({"LANG": "C.UTF-16"}, ASCII_ONLY),
            ({"LC_ALL": "C.UTF-8", "LANG": "C"}, CP437),
            ({"LC_ALL": "", "LC_CTYPE": "C", "LANG": "C.UTF-8"}, ASCII_ONLY),
            ({"LC_ALL": "", "LC_CTYPE": "", "LANG": "C.UTF-8"}, CP437),
        ]
        for env, table in cases:
            status, _, stderr = self.plain("g", env=env)
            self.assertEqual(status, 0)
            lines = [r.rstrip(" ") for r in glyph_rows(table)]
            self.assertEqual(stderr.decode("utf-8"), "\n".join(lines) + "\n", env)

    @linux_only("the console probe, a Linux program")
    def test_keys_from_standard_input(self):
        status, _, stderr = self.plain("k5", keys=b"y\x1b[Ae" + "é".encode())
        self.assertEqual((status, stderr), (0, b"121 0 72 101 130\n"))
        # The end of the keys is a break.
        status, _, stderr = self.plain("tKey? ", "k2", keys=b"q")
        self.assertEqual((status, stderr), (255, b"Key? 113 ^C\n"))

    def test_prompt_and_bell_reach_standard_error_before_the_wait(self):
        self.drive.write("OUT.TXT", crlf("keep me"))
        session = self.drive.start("/C", "OUT.TXT")
        self.addCleanup(session.close)
        session.wait_for(EXPORT_PROMPT.encode() + b"\a")
        session.send(b"y")
        self.assertEqual(session.wait_exit(), 0)
        self.assertIn((EXPORT_PROMPT + "\aY\n").encode(), session.screen_bytes)
        self.assertIn(b"Creating C:\\OUT.TXT file... 100% complete\n", session.screen_bytes)
        self.assertEqual(self.drive.read("OUT.TXT"), new_text("First tagline", "Second tagline"))

    def test_con_typed_on_standard_input(self):
        # CR LF and LF both end a line; the end of standard input ends the text.
        run = self.drive.run("/A", "CON", keys=b"o" + "one\r\ncafé\n".encode())
        self.assertEqual(run.status, 0)
        self.assertIn("\n\none\ncafé\nReading C:\\CON file... 100% complete\n\n"
                      "2 taglines processed.\n", run.screen_bytes.decode("utf-8"))
        self.assertEqual(self.drive.read("MORBEL.TAG"), record("one") + record("café".encode()))

    @linux_only("the interrupt signal to a run without a terminal: a Windows program without a "
                "console gets no Ctrl-C (Program.test_break_at_the_prompt breaks MORBEL.EXE)")
    def test_interrupt_signal_at_the_wait(self):
        self.drive.write("SRC.TXT", crlf("new"))
        session = self.drive.start("/A", "SRC.TXT")
        self.addCleanup(session.close)
        session.wait_for(IMPORT_PROMPT.encode())
        session.signal(signal.SIGINT)
        self.assertEqual(session.wait_exit(), 255)
        self.assertTrue(session.screen_bytes.endswith((IMPORT_PROMPT + "^C\n").encode()), session.screen_bytes)


if __name__ == "__main__":
    unittest.main()
