"""The command line, the help screen, the stops and start-up, through the real binary."""
import unittest

from program import BANNER, HELP, USAGE
from scratch import Scratch, crlf, linux_only, new_text


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def test_banner_opens_every_run(self):
        result = self.scratch.run("/H")
        self.assertTrue(result.screen.startswith("\n" + BANNER), result.screen)

    def test_help_screen(self):
        for args in (["/H"], ["/h"], ["?"], ["/H", "a", "b", "c"]):
            result = self.scratch.run(*args)
            self.assertEqual(result.status, 0, args)
            self.assertEqual(result.lines, HELP + [""], args)
            self.assertEqual(result.stdout, b"")

    def test_usage_hint(self):
        for args in (["/?"], ["/HELP"], ["/A"], ["/C", "x", "y"], ["x"], ["/F", "msgtmp"],
                     ["/F"], ["/F", "x", "/F"], ["/F", "a", "/B", "c"], ["my file"]):
            result = self.scratch.run(*args)
            self.assertEqual((result.status, result.lines), (64, USAGE + [""]), args)

    def test_arguments_are_joined_and_split_as_on_dos(self):
        # One host argument holding a space and a tab is three DOS arguments.
        self.scratch.write("X", crlf("text"))
        result = self.scratch.run("/F x\t/B")
        self.assertEqual(result.status, 0)
        self.assertIn("Adding a tagline to C:\\X file", result.screen)
        self.assertEqual(self.scratch.read("X"), crlf("text", "", "MorBEL 1.30 - Default tagline"))

    def test_missing_tag_file_stops_every_command_line(self):
        with Scratch(tag_records=None) as bare:
            for args in ([], ["/H"], ["?"], ["/A", "x"]):
                result = bare.run(*args)
                self.assertEqual(result.status, 2)
                self.assertEqual(result.lines, ["", "Path or file not found: MORBEL.TAG\a", ""], args)

    def test_exit_status_says_whether_the_work_was_done(self):
        # Each refusal its own status; the help screen, a declined overwrite and a finished job 0.
        self.scratch.write("MSGTMP", crlf("text"))
        self.scratch.write("OUT.TXT", b"keep")
        cases = [
            (["/X"], b"", 64), (["/F", "msgtmp"], b"", 64),
            (["/F", "none.txt"], b"", 2), (["/A", "none.txt"], b"", 2), (["/C", "/absent/x.txt"], b"", 2),
            (["/C", "nodir\\"], b"", 2),
            (["/F", "MORBEL.TAG"], b"", 65), (["/A", "MORBEL.TAG"], b"", 65), (["/C", "morbel.tag"], b"", 65),
            (["/H"], b"", 0), (["/C", "OUT.TXT"], b"n", 0), ([], b"", 0),
        ]
        for args, keys, status in cases:
            result = self.scratch.run(*args, keys=keys)
            self.assertEqual(result.status, status, (args, result))
            self.assertEqual(result.stdout, b"", args)
        self.assertEqual(self.scratch.read("OUT.TXT"), b"keep")

    def test_tag_file_in_current_directory_wins_over_path(self):
        with Scratch(tag_records=None, cwd="WORK") as s:
            s.write("WORK/MORBEL.TAG", b"Here".ljust(64))
            s.write("TAGS/MORBEL.TAG", b"Along the path".ljust(64))
            s.write("WORK/MSGTMP", crlf("hi"))
            result = s.run(env={"PATH": "C:\\TAGS"})
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("WORK/MSGTMP"), crlf("hi", "MorBEL 1.30 - Here"))

    def test_tag_file_along_path(self):
        cases = [
            # (PATH, where the tag file is)
            ("C:\\NONE;;D:", "MORBEL.TAG"),        # the empty entry is the root of C:
            ("C:\\NONE;D:", "D/MORBEL.TAG"),        # D: alone is D's current directory
            ("C:\\NONE;C:\\TAGS\\", "TAGS/MORBEL.TAG"),
        ]
        for path, where in cases:
            with self.subTest(path=path), Scratch(tag_records=None, cwd="WORK") as s:
                if "D:" in path and not s.maps_drives:
                    self.skipTest("a drive mapped onto a directory")
                s.write(where, b"Found".ljust(64))
                s.write("WORK/MSGTMP", b"")
                s.write("D/.keep", b"")
                result = s.run(env={"PATH": path, "MORBEL_DRIVE_D": s.path("D")})
                self.assertEqual(result.status, 0, (path, result))
                self.assertEqual(s.read("WORK/MSGTMP"), new_text("MorBEL 1.30 - Found"), path)

    @linux_only("a PATH of Linux directories")
    def test_host_form_path(self):
        with Scratch(tag_records=None, cwd="WORK") as s:
            s.write("Tag Files/MORBEL.TAG", b"Host list".ljust(64))
            s.write("WORK/MSGTMP", b"")
            result = s.run(env={"PATH": "/nonexistent:" + s.path("Tag Files")})
            self.assertEqual(result.status, 0, result)
            self.assertEqual(s.read("WORK/MSGTMP"), new_text("MorBEL 1.30 - Host list"))

    def test_directory_named_like_the_tag_file_is_skipped(self):
        with Scratch(tag_records=None, cwd="WORK") as s:
            s.write("WORK/MORBEL.TAG/inside", b"")
            s.write("TAGS/MORBEL.TAG", b"From the path".ljust(64))
            s.write("WORK/MSGTMP", b"")
            result = s.run(env={"PATH": "C:\\TAGS"})
            self.assertEqual(s.read("WORK/MSGTMP"), new_text("MorBEL 1.30 - From the path"), result)

    @linux_only("drives mapped onto Linux directories")
    def test_working_directory_on_no_drive(self):
        # It gets Z:, on the host root, where the current directory and relative names work.
        with Scratch() as s:
            s.write("MSGTMP", b"")
            result = s.run(env={"MORBEL_DRIVE_C": s.path("ELSEWHERE"), "MORBEL_DRIVE_D": "/proc"})
            self.assertEqual(result.status, 0, result)
            self.assertRegex(result.screen, r"Adding a tagline to Z:\\.+\\MSGTMP file")
            self.assertEqual(s.read("MSGTMP"), new_text("MorBEL 1.30 - Default tagline"))


if __name__ == "__main__":
    unittest.main()
