"""Import (/A) and export (/C) through the real binary, keys on standard input."""
import os
import re
import shutil
import subprocess
import unittest

from faultkit import HeldFifo, wait_until
from program import BINARY, stop_status
from scratch import Result, Scratch, crlf, lf, linux_only, new_name, new_text, record


def summary(count):
    return f"{count} taglines processed."


class Import(unittest.TestCase):
    def scratch(self, tags=("Old one",), **kw):
        s = Scratch(tag_records=tags, **kw)
        self.addCleanup(s.close)
        return s

    def test_screen_of_an_import_that_asks(self):
        s = self.scratch()
        s.write("SRC.TXT", crlf(*[f"line {i}" for i in range(57)]))
        result = s.run("/A", "SRC.TXT", keys=b"o")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(result.lines, [
            "", "Append or Overwrite C:\\MORBEL.TAG file (A/o)? O",
            "", "Reading C:\\SRC.TXT file... 100% complete",
            "", summary(57), ""])
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(f"line {i}") for i in range(57)))

    def test_lines_and_final_figures(self):
        # Lines end at LF, CR LF or a lone CR; the figure counts the bytes read, so a source read
        # to its end shows 100.
        editor = [f"Tagline {i} from an editor" for i in range(12)]
        cases = [
            # (source, records, final percentage or None when none is written)
            (lf(*editor), [line.encode() for line in editor], 100),
            (crlf("", "x" * 64, "y" * 65), [b"", b"x" * 64], 100),
            (b"", [], 100),  # read to its end
            (b"abc", [b"abc"], 100),
            (crlf("a", "b"), [b"a", b"b"], 100),
            (b"a\r", [b"a"], 100),
            (b"a\rb\r", [b"a", b"b"], 100),
            (b"one\ntwo\r\nthree\rfour", [b"one", b"two", b"three", b"four"], 100),
            (b"x" * 40 + b"\n" + b"y" * 40 + b"\n", [b"x" * 40, b"y" * 40], 100),
            (crlf("keep") + b"\x1a" + crlf("lost"), [b"keep"], 100),  # the text ends at the Ctrl-Z
            (b"\x00\x1b[2J\tz  " + b"\r\n", [b"\x00\x1b[2J\tz  "], 100),
            (b"z" * 300 + b"\nq\n", [b"q"], 100),
        ]
        for source, records, figure in cases:
            s = self.scratch()
            s.write("SRC.TXT", source)
            result = s.run("/A", "SRC.TXT", keys=b"O")
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("MORBEL.TAG"), b"".join(r.ljust(64) for r in records), source[:20])
            field = "   " if figure is None else f"{figure:3d}"
            self.assertIn(f"Reading C:\\SRC.TXT file... {field}% complete", result.lines, source[:20])
            self.assertEqual(result.lines[-2], summary(len(records)))

    SIZE_TOO_LARGE = "/sys/kernel/mm/transparent_hugepage/enabled"  # says 4096 bytes, holds a line

    @unittest.skipUnless(os.path.exists(SIZE_TOO_LARGE), "needs a sysfs file of a size it does not hold")
    @linux_only("a file of the Linux sysfs")
    def test_source_whose_size_is_wrong_ends_at_100(self):
        s = self.scratch()
        with open(self.SIZE_TOO_LARGE, "rb") as f:
            line = f.read().rstrip(b"\n")
        result = s.run("/A", self.SIZE_TOO_LARGE, keys=b"O")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MORBEL.TAG"), line.ljust(64))
        self.assertTrue(any(l.endswith("file... 100% complete") for l in result.lines), result.lines)

    def test_prompt_keys(self):
        cases = [
            (b"o", "O", False), (b"O", "O", False), (b"A", "A", True), (b"a", "A", True),
            (b"\r", "A", True), (b"\x1b", "A", True), (b"\x00H", "A", True), (b"x", "A", True),
        ]
        for key, echoed, kept in cases:
            s = self.scratch()
            s.write("SRC.TXT", crlf("new"))
            result = s.run("/A", "SRC.TXT", keys=key)
            self.assertEqual(result.status, 0, (key, result))
            self.assertIn(f"Append or Overwrite C:\\MORBEL.TAG file (A/o)? {echoed}", result.lines, key)
            expected = (record("Old one") if kept else b"") + record("new")
            self.assertEqual(s.read("MORBEL.TAG"), expected, key)

    def test_append_replaces_an_incomplete_record(self):
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", record("first") + b"j" * 36)
        s.write("SRC.TXT", crlf("second"))
        s.run("/A", "SRC.TXT", keys=b"A")
        self.assertEqual(s.read("MORBEL.TAG"), record("first") + record("second"))

    def test_refusals_change_nothing(self):
        s = self.scratch(cwd="WORK")
        s.write("WORK/RO.TXT", crlf("x"))
        os.chmod(s.path("WORK/RO.TXT"), 0o444)
        s.write("WORK/MORBEL.TAG.D/x", b"")
        os.link(s.path("WORK/MORBEL.TAG"), s.path("WORK/LINK.TXT"))
        cases = [
            (["/A", "missing.txt"], "Path or file not found: C:\\WORK\\MISSING.TXT\a"),
            (["/A", "\\work"], "Path or file not found: C:\\WORK\\*.*\a"),
            (["/A", "morbel.tag"], "You can't use this filename.\a"),
            (["/A", "LINK.TXT"], "You can't use this filename.\a"),
        ]
        before = s.read("WORK/MORBEL.TAG")
        for args, message in cases:
            result = s.run(*args, keys=b"O")
            self.assertEqual((result.status, result.lines), (stop_status(message), ["", message, ""]), args)
        self.assertEqual(s.read("WORK/MORBEL.TAG"), before)

    def test_read_only_tag_file_is_not_asked_about_and_fails_with_5(self):
        s = self.scratch()
        s.write("SRC.TXT", crlf("x"))
        os.chmod(s.path("MORBEL.TAG"), 0o444)
        result = s.run("/A", "SRC.TXT", keys=b"A")
        self.assertEqual(result.status, 5, result)
        self.assertRegex(result.stdout.decode(), r"^Runtime error 005 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")
        self.assertNotIn("Append or Overwrite", result.screen)
        self.assertEqual(s.read("MORBEL.TAG"), record("Old one"))

    def test_end_of_keys_at_the_prompt_is_a_break(self):
        s = self.scratch()
        s.write("SRC.TXT", crlf("x"))
        result = s.run("/A", "SRC.TXT", keys=b"")
        self.assertEqual(result.status, 255)
        self.assertEqual(result.lines[-2:], ["Append or Overwrite C:\\MORBEL.TAG file (A/o)? ^C", ""])
        self.assertEqual(s.read("MORBEL.TAG"), record("Old one"))

    def test_nul_source(self):
        s = self.scratch()
        result = s.run("/A", "NUL", keys=b"O")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MORBEL.TAG"), b"")
        self.assertEqual(result.lines[-2], summary(0))

    @linux_only("a FIFO in the file system")
    def test_growing_device(self):
        # A device measures 0 bytes but yields lines: the figure must not divide by zero.
        with Scratch() as d:
            d.env["MORBEL_DRIVE_D"] = "/dev"
            # The test holds the pipe open with the lines in it until the import has read them all;
            # then it closes, and the import meets the end of its source.
            fifo = HeldFifo(d.path("FIFO"))
            self.addCleanup(fifo.close)
            fifo.write(crlf("from a device", "second"))
            run = d.start("/A", "FIFO")
            self.addCleanup(run.close)
            run.send(b"O")
            wait_until(lambda: fifo.pending() == 0, "the import to read the FIFO")
            fifo.close()
            run.wait_exit()
            result = Result(run)
            self.assertEqual(result.status, 0, result)
            self.assertEqual(d.read("MORBEL.TAG"), record("from a device") + record("second"))
            # A FIFO has no size; read to its end, the import ends at 100.
            self.assertIn("Reading C:\\FIFO file... 100% complete", result.lines)


class Export(unittest.TestCase):
    def scratch(self, tags=("one", "two", "three"), **kw):
        s = Scratch(tag_records=tags, **kw)
        self.addCleanup(s.close)
        return s

    @linux_only("the report's address read with addr2line")
    def test_two_failing_checks_report_two_places(self):
        # A target that cannot be created and one whose write fails are found by two checks of
        # the export: each report names its own place, and both lie in the export.
        s = self.scratch()
        s.write("RO.TXT", b"keep")
        os.chmod(s.path("RO.TXT"), 0o444)
        places = []
        for target, code in (("RO.TXT", 5), ("/dev/full", 101)):
            result = s.run("/C", target, keys=b"y")
            self.assertEqual(result.status, code, result)
            report = re.fullmatch(rb"Runtime error \d{3} at ([0-9A-F]{4}):([0-9A-F]{4})\.\r\n", result.stdout)
            self.assertIsNotNone(report, result.stdout)
            places.append("0x" + (report.group(1) + report.group(2)).decode())
        self.assertNotEqual(places[0], places[1])
        if shutil.which("addr2line"):
            lines = subprocess.run(["addr2line", "-i", "-e", BINARY, *places], capture_output=True,
                                   text=True, check=True).stdout
            self.assertEqual(lines.count("maintenance/export.cc:"), 2, lines)

    def test_screen_and_target(self):
        s = self.scratch()
        result = s.run("/C", "out.txt")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(result.lines, ["", "Creating C:\\OUT.TXT file... 100% complete", "", summary(3), ""])
        self.assertEqual(s.read(new_name("out.txt")), new_text("one", "two", "three"))
        self.assertEqual(sorted(os.listdir(s.root)), sorted(["MORBEL.TAG", new_name("out.txt")]))

    def test_record_contents(self):
        recs = [b" " * 64, b"  lead", b"tab\t", b"nul\x00", b"cr\rlf\nz\x1a", b"x" * 64]
        s = self.scratch(tags=recs)
        s.run("/C", "OUT.TXT")
        self.assertEqual(s.read("OUT.TXT"), new_text(b"", b"  lead", b"tab\t", b"nul\x00", b"cr\rlf\nz\x1a", b"x" * 64))

    def test_short_tag_files(self):
        for tag, lines in [(b"", []), (b"x" * 63, []), (record("whole") + b"y" * 36, [b"whole"])]:
            s = self.scratch(tags=None)
            s.write("MORBEL.TAG", tag)
            result = s.run("/C", "OUT.TXT")
            self.assertEqual(s.read("OUT.TXT"), new_text(*lines))
            field = "   " if not lines else "100"
            self.assertEqual(result.lines[1:4], [f"Creating C:\\OUT.TXT file... {field}% complete", "", summary(len(lines))])

    def test_overwrite_prompt(self):
        cases = [(b"xN", "N", False), (b"\rn", "N", False), (b"y", "Y", True), (b"\x00;Y", "Y", True)]
        for keys, letter, overwritten in cases:
            s = self.scratch()
            s.write("OUT.TXT", b"precious")
            result = s.run("/C", "OUT.TXT", keys=keys)
            self.assertEqual(result.status, 0, result)
            self.assertEqual(result.lines[1], f"C:\\OUT.TXT already exist. Overwrite (y/n)? \a{letter}")
            self.assertEqual(result.screen.count("\a"), 1)
            self.assertEqual(s.read("OUT.TXT"), new_text("one", "two", "three") if overwritten else b"precious")
            if not overwritten:
                self.assertEqual(result.lines[2:], [""])

    def test_refusals(self):
        s = self.scratch(cwd="WORK")
        os.symlink(s.path("WORK/MORBEL.TAG"), s.path("WORK/ALIAS.TXT"))
        cases = [
            (["/C", "\\nodir\\x.txt"], "Path or file not found: C:\\NODIR\\X.TXT\a"),
            (["/C", "\\work"], "Path or file not found: C:\\WORK\\*.*\a"),
            (["/C", "c:"], "Path or file not found: C:\\WORK\\*.*\a"),
            (["/C", "morbel.tag"], "You can't use this filename.\a"),
            (["/C", "\\tags\\xmorbel.tag"], "Path or file not found: C:\\TAGS\\XMORBEL.TAG\a"),
            (["/C", "ALIAS.TXT"], "You can't use this filename.\a"),
        ]
        before = s.read("WORK/MORBEL.TAG")
        for args, message in cases:
            result = s.run(*args, keys=b"y")
            self.assertEqual((result.status, result.lines), (stop_status(message), ["", message, ""]), args)
        self.assertEqual(s.read("WORK/MORBEL.TAG"), before)

    def test_read_only_tag_file(self):
        s = self.scratch()
        # The export only reads the tag file: read access is enough.
        tags = s.read("MORBEL.TAG")
        os.chmod(s.path("MORBEL.TAG"), 0o444)
        result = s.run("/C", "NEW.TXT")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("NEW.TXT"), new_text("one", "two", "three"))
        self.assertEqual(s.read("MORBEL.TAG"), tags)

    def test_nul_and_con_targets(self):
        s = self.scratch()
        result = s.run("/C", "NUL", keys=b"y")
        self.assertEqual(result.status, 0, result)
        self.assertIn("C:\\NUL already exist. Overwrite (y/n)? \aY", result.lines)
        result = s.run("/C", "con", keys=b"y")
        self.assertEqual(result.status, 0, result)
        self.assertIn("C:\\CON already exist. Overwrite (y/n)? \aY", result.lines)
        self.assertIn(summary(3), result.lines)
        # The records show in lines of their own, above the line with the figure.
        self.assertIn("\n\none\ntwo\nthree\nCreating C:\\CON file... 100% complete\n\n", result.screen)

    def test_round_trip(self):
        # Every record without a CR, LF or Ctrl-Z byte comes back, UTF-8 text as it was.
        recs = [bytes([b]) * 3 + b"  x" for b in range(1, 0x100) if b not in (0x0a, 0x0d, 0x1a)]
        recs += [b"", b" lead", b"nul\x00mid", "été €".encode(), b"x" * 64]
        s = self.scratch(tags=recs)
        original = s.read("MORBEL.TAG")
        self.assertEqual(s.run("/C", "ALL.TXT").status, 0)
        self.assertEqual(s.run("/A", "ALL.TXT", keys=b"O").status, 0)
        self.assertEqual(s.read("MORBEL.TAG"), original)


class ReadOnlyFiles(unittest.TestCase):
    """A file that the run only reads is there when it can be read; a message file or export
    target that is read-only is found, and the write to it fails with 5."""

    def test_read_only_files_are_found(self):
        body = crlf("body")
        cases = [
            # (read-only file, arguments, keys, status, screen line, (file, contents after))
            ("SRC.TXT", ["/A", "SRC.TXT"], b"A", 0, summary(1),
             ("MORBEL.TAG", record("Old one") + record("new"))),
            ("msginf", [], b"", 0, "Adding a tagline to C:\\MSGTMP file",
             ("MSGTMP", crlf("body", "MorBEL 1.30 - Hi Ann"))),
            ("MSGTMP", [], b"", 5, "Adding a tagline to C:\\MSGTMP file", ("MSGTMP", body)),
            ("OUT.TXT", ["/C", "OUT.TXT"], b"y", 5, "C:\\OUT.TXT already exist. Overwrite (y/n)? \aY",
             ("OUT.TXT", b"precious")),
        ]
        for name, args, keys, status, line, (after, contents) in cases:
            with self.subTest(name=name):
                s = Scratch(tag_records=("Old one",) if args else ("Hi @N",))
                self.addCleanup(s.close)
                s.write("MSGTMP", body)
                s.write("msginf", crlf("BBS", "ann"))
                s.write("SRC.TXT", crlf("new"))
                s.write("OUT.TXT", b"precious")
                os.chmod(s.path(name), 0o444)
                result = s.run(*args, keys=keys)
                self.assertEqual(result.status, status, result)
                if status:
                    self.assertRegex(result.stdout.decode(), rf"^Runtime error 00{status} at ")
                self.assertIn(line, result.lines)
                self.assertEqual(s.read(after), contents)


class BundledSample(unittest.TestCase):
    def test_sample_tag_file_is_the_import_of_its_text(self):
        source = os.path.join(os.environ.get("MORBEL_SOURCE", "../.."), "examples")
        with Scratch() as s:
            with open(os.path.join(source, "taglines.txt"), "rb") as f:
                s.write("TAGLINES.TXT", f.read())
            result = s.run("/A", "TAGLINES.TXT", keys=b"O")
            self.assertEqual(result.status, 0, result)
            with open(os.path.join(source, "MORBEL.TAG"), "rb") as f:
                self.assertEqual(s.read("MORBEL.TAG"), f.read())


if __name__ == "__main__":
    unittest.main()
