"""The main job through the real binary: a random tagline appended to the message file."""
import itertools
import os
import re
import subprocess
import unittest

from program import BINARY, WINDOWS, command, stop_status
from scratch import Scratch, crlf, lf, linux_only, new_text, pinned_clock, record, takes_preloaded_library

PREFIX = "MorBEL 1.30 - "


class Insertion(unittest.TestCase):
    def scratch(self, tags=("Tagline",), **kw):
        s = Scratch(tag_records=tags, **kw)
        self.addCleanup(s.close)
        return s

    def test_default_message_file_and_screen(self):
        s = self.scratch(cwd="WORK")
        s.write("WORK/MSGTMP", crlf("Hello there,", "", "-- Ann"))
        result = s.run()
        self.assertEqual(result.status, 0)
        self.assertEqual(result.lines, ["", "Adding a tagline to C:\\WORK\\MSGTMP file", ""])
        self.assertEqual(s.read("WORK/MSGTMP"), crlf("Hello there,", "", "-- Ann", PREFIX + "Tagline"))
        self.assertEqual(result.stdout, b"")

    def test_blank_line_and_last_line_without_line_end(self):
        # The new lines end as the message file's last line end does; LF when it has none yet.
        cases = [
            # (content, args, expected)
            (crlf("body"), ["/B"], crlf("body", "", PREFIX + "Tagline")),
            (lf("Hello,", "", "-- Ann"), [], lf("Hello,", "", "-- Ann", PREFIX + "Tagline")),  # an editor's file
            (lf("Hello,", "-- Ann"), ["/B"], lf("Hello,", "-- Ann", "", PREFIX + "Tagline")),
            (b"body", [], b"body" + new_text(PREFIX + "Tagline")),
            (b"body", ["/B"], new_text("body", PREFIX + "Tagline")),
            (crlf("Dear Ann,") + b"body", [], crlf("Dear Ann,") + b"body" + crlf(PREFIX + "Tagline")),
            (b"", [], new_text(PREFIX + "Tagline")),
            (crlf("x") + b"\x1a", [], crlf("x", PREFIX + "Tagline")),
            (b"abc\x1aefghij", [], b"abc" + new_text(PREFIX + "Tagline")),
            (b"a" * 199 + b"\x1a" + b"b" * 300, [], b"a" * 199 + b"\x1a" + b"b" * 300 + new_text(PREFIX + "Tagline")),
            # The last line end opens the last 128 bytes: the byte before them is read as well,
            # and the line still goes at the end.
            (crlf("x" * 10) + b"y" * 127, [], crlf("x" * 10) + b"y" * 127 + crlf(PREFIX + "Tagline")),
        ]
        for content, args, expected in cases:
            s = self.scratch()
            s.write("MSGTMP", content)
            result = s.run(*args)
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("MSGTMP"), expected, (content[:20], args))

    def test_names_from_msginf(self):
        tag = "@F @L is @N; @n again"
        cases = [
            # (msginf, expected tagline)
            (None, tag),
            (b"", tag),
            (crlf("only one line"), tag),
            (crlf("first", ""), tag),
            (lf("first", "ann lee"), "Ann Lee is Ann Lee; @n again"),  # an editor's file
            (crlf("BBS", "john smith"), "John Smith is John Smith; @n again"),
            (crlf("BBS", "mary ann smith"), "Mary Ann Smith is Mary Ann Smith; @n again"),
            (crlf("BBS", "anne-marie dubois", "third"), "Anne-Marie Dubois is Anne-Marie Dubois; @n again"),
            (crlf("BBS", "robin"), " Robin is Robin; @n again"),
            (crlf("BBS", "john  smith"), "John  Smith is John  Smith; @n again"),
            (b"BBS\rjane roe\r", "Jane Roe is Jane Roe; @n again"),
        ]
        for info, expected in cases:
            s = self.scratch(tags=(tag,))
            s.write("MSGTMP", b"")
            if info is not None:
                s.write("msginf", info)
            result = s.run()
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("MSGTMP"), new_text(PREFIX + expected), info)

    def test_names_in_every_script_change_case(self):
        # By the host's letter case: on Linux the C library's rules of the user's UTF-8 locale, or
        # of C.UTF-8 where the locale is not UTF-8; on Windows the system's, whatever the locale.
        # A name that is not UTF-8 keeps the ASCII rule.
        cases = [
            ("JOSÉ ÇAĞLAR-ÉLISE".encode(), "José Çağlar-Élise".encode()),
            ("josé çağlar-élise".encode(), "José Çağlar-Élise".encode()),
            ("ΣΩΚΡΆΤΗΣ ΠΑΠΑΔΌΠΟΥΛΟΣ".encode(), "Σωκράτησ Παπαδόπουλοσ".encode()),
            ("ıMRE".encode(), b"Imre"),
            (b"JOS\xc9 \xc7AGLAR", b"Jos\xc9 \xc7aglar"),
        ]
        for locale in ({"LC_ALL": "C.UTF-8"}, {"LC_ALL": "", "LC_CTYPE": "", "LANG": "C"})[:1 if WINDOWS else 2]:
            for name, proper in cases:
                with self.subTest(locale=locale, name=name):
                    s = self.scratch(tags=["Hi @N"])
                    s.write("MSGTMP", b"")
                    s.write("msginf", lf("BBS", name))
                    result = s.run(env=locale)
                    self.assertEqual(result.status, 0, result)
                    self.assertEqual(s.read("MSGTMP"), new_text(PREFIX.encode() + b"Hi " + proper))

    def test_info_and_message_file_names_ignore_case(self):
        s = self.scratch(tags=("Hi @N",))
        s.write("MsgTmp", b"")
        s.write("MSGINF", crlf("x", "ann"))
        result = s.run()
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MsgTmp"), new_text(PREFIX + "Hi Ann"))
        self.assertFalse(s.exists("MSGTMP"))

    def test_cut_to_64_before_trimming(self):
        s = self.scratch(tags=("@N" + "x" * 62,))
        s.write("MSGTMP", b"")
        s.write("msginf", crlf("", "abcdefghij klmnopqrs"))  # 20 characters
        s.run()
        self.assertEqual(s.read("MSGTMP"), new_text(PREFIX + "Abcdefghij Klmnopqrs" + "x" * 44))

    def test_cut_to_64_keeps_utf8_whole(self):
        # The name's ë would reach across byte 64: the cut goes before it, and the message stays
        # valid UTF-8.
        s = self.scratch(tags=("x" * 61 + "@N",))
        s.write("MSGTMP", lf("Hi,"))
        s.write("msginf", lf("", "zoë".encode()))
        s.run()
        self.assertEqual(s.read("MSGTMP"), lf("Hi,", PREFIX + "x" * 61 + "Zo"))
        s.read("MSGTMP").decode("utf-8")

    def test_record_bytes_are_written_unchanged(self):
        raw = b"\x00\x1b[2J\x07\x08\x7f\xff\xb0 tab\t"
        for rec, line in [(b" " * 64, b""), (raw.ljust(64), raw)]:
            s = self.scratch(tags=(rec,))
            s.write("MSGTMP", b"")
            result = s.run()
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("MSGTMP"), new_text(PREFIX.encode() + line))

    def test_other_message_file(self):
        s = self.scratch(cwd="WORK")
        s.write("NOTES/LETTER.TXT", crlf("Dear Bob,"))
        result = s.run("/f", "..\\notes\\letter.txt")
        self.assertEqual(result.lines, ["", "Adding a tagline to C:\\NOTES\\LETTER.TXT file", ""])
        self.assertEqual(s.read("NOTES/LETTER.TXT"), crlf("Dear Bob,", PREFIX + "Tagline"))

    def test_host_path_argument_with_a_long_name(self):
        s = self.scratch(cwd="WORK")
        path = s.write("mail box/Draft-2026 to Bob.txt", crlf("Hi"))
        result = s.run("/F", path, "/B")
        self.assertEqual(result.status, 0, result)
        # Linux shows the DOS view's aliases; Windows the system's own short names, which
        # Wine makes of a hash of the name.
        alias = (r"C:\\[A-Z0-9_~]{1,8}\\[A-Z0-9_~-]{1,8}\.TXT" if WINDOWS
                 else re.escape("C:\\MAILBO~1\\DRAFT-~1.TXT"))
        self.assertRegex(result.screen, "Adding a tagline to " + alias + " file")
        self.assertEqual(s.read("mail box/Draft-2026 to Bob.txt"), crlf("Hi", "", PREFIX + "Tagline"))

    def test_stops(self):
        s = self.scratch(cwd="WORK")
        s.write("WORK/RO.TXT", b"keep")
        os.chmod(s.path("WORK/RO.TXT"), 0o444)
        s.write("TAGS/XMORBEL.TAG", b"keep")
        os.link(s.path("WORK/MORBEL.TAG"), s.path("WORK/TAGLINK"))
        os.symlink(s.path("WORK/MORBEL.TAG"), s.path("WORK/SOFT"))
        cases = [
            (["/F", "missing"], "Path or file not found: C:\\WORK\\MISSING\a"),
            (["/F", "..\\nowhere\\x"], "Path or file not found: C:\\NOWHERE\\X\a"),
            (["/F", "\\work"], "Path or file not found: C:\\WORK\\*.*\a"),
            (["/F", "morbel.tag"], "You can't use this filename.\a"),
            (["/F", "c:\\tags\\xmorbel.tag"], "You can't use this filename.\a"),
            (["/F", "TAGLINK"], "You can't use this filename.\a"),
            (["/F", "SOFT"], "You can't use this filename.\a"),
            (["/F", "\\morbel.tag\\notes", "/B"], "Path or file not found: C:\\MORBEL.TAG\\NOTES\a"),
            ([], "Path or file not found: C:\\WORK\\MSGTMP\a"),
        ]
        before = s.read("WORK/MORBEL.TAG")
        for args, message in cases:
            result = s.run(*args)
            self.assertEqual((result.status, result.lines), (stop_status(message), ["", message, ""]), args)
        self.assertEqual(s.read("WORK/MORBEL.TAG"), before)
        self.assertEqual(s.read("TAGS/XMORBEL.TAG"), b"keep")

    def test_empty_tag_file_fails_with_100_and_leaves_message_alone(self):
        for tag in (b"", b"x" * 63):
            s = self.scratch(tags=None)
            s.write("MORBEL.TAG", tag)
            s.write("MSGTMP", crlf("body"))
            result = s.run()
            self.assertEqual(result.status, 100, result)
            self.assertRegex(result.stdout.decode(), r"^Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")
            self.assertIn("Adding a tagline to C:\\MSGTMP file", result.screen)
            self.assertEqual(s.read("MSGTMP"), crlf("body"))

    def test_incomplete_last_record_is_never_drawn(self):
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", record("Only one") + b"z" * 36)
        s.write("MSGTMP", b"")
        for _ in range(3):
            s.run()
        self.assertEqual(s.read("MSGTMP"), new_text(*[PREFIX + "Only one"] * 3))

    @unittest.skipUnless(takes_preloaded_library(), "a static program does not take faketime")
    def test_pinned_clock_picks_the_record_of_its_time(self):
        tags = [f"Record {i}" for i in range(100)]
        cases = [("12:34:56.78", "Record 15"), ("00:00:00.00", "Record 0")]
        for clock, expected in cases:
            s = self.scratch(tags=tags)
            s.write("MSGTMP", b"")
            result = s.run(env=pinned_clock(clock))
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("MSGTMP"), new_text(PREFIX + expected), clock)

    def test_failure_report_follows_redirected_standard_output(self):
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", b"")
        s.write("MSGTMP", b"")
        with open(s.path("out.log"), "wb") as out:
            result = s.run(stdout=out)
        self.assertEqual(result.status, 100)
        self.assertRegex(s.read("out.log").decode(), r"^Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")
        self.assertNotIn("Runtime error", result.screen)

    @linux_only("descriptors of a Linux process (under Wine, those of Wine, which hands a "
                "closed one to a file of its own)")
    def test_closed_standard_handles_stay_apart_from_the_files(self):
        # Started with some of descriptors 0 to 2 closed, the run does not hand their numbers
        # to the files it opens: the console's output never reaches the message file.
        for closed in itertools.chain.from_iterable(
                itertools.combinations((0, 1, 2), n) for n in (1, 2, 3)):
            with self.subTest(closed=closed):
                s = self.scratch()
                s.write("MSGTMP", crlf("body"))
                s.write("msginf", crlf("BBS", "ann lee"))
                status = subprocess.run(
                    command([BINARY]), env=s.environment(), cwd=s.path(s.cwd),
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, start_new_session=True, timeout=60,
                    preexec_fn=lambda: [os.close(fd) for fd in closed]).returncode
                self.assertEqual(status, 0)
                self.assertEqual(s.read("MSGTMP"), crlf("body", PREFIX + "Tagline"))


if __name__ == "__main__":
    unittest.main()
