"""Linux names for files, through the real binary: host paths after /F, /A and /C, case variants
side by side, C: beside other drives, and working directories that no drive holds within the 63
characters of a DOS current directory."""
import os
import unittest

from scratch import OWN_DRIVE, Scratch, crlf, lf, linux_only, record

PREFIX = "MorBEL 1.30 - "
BODY = crlf("Dear Bob,")
TAGGED = crlf("Dear Bob,", PREFIX + "Tagline")


@linux_only("Linux names: case variants side by side, Linux host paths, and short names that "
            "the program numbers itself (Windows keeps its own, test_insertion)")
class HostNames(unittest.TestCase):
    def setUp(self):
        # C: is the scratch root; the working directory is C:\HOME.
        self.s = Scratch(tag_records=("Tagline",), cwd="home")
        self.addCleanup(self.s.close)
        for name in ("home/My Letter.txt", "home/Draft.txt", "home/draft.txt", "home/msgtmp",
                     "home/mail/draft.eml", "home/Mail/draft.eml", "elsewhere/note.txt"):
            self.s.write(name, BODY)
        self.files = sorted(self.s.path(os.path.join(d, f)) for d, _, fs in os.walk(self.s.root)
                            for f in fs if f != "MORBEL.TAG")

    def changed(self):
        """The files below the scratch root that no longer hold BODY, relative to it."""
        result = []
        for dirpath, _, names in os.walk(self.s.root):
            for name in names:
                full = os.path.join(dirpath, name)
                relative = os.path.relpath(full, self.s.root)
                if name != "MORBEL.TAG" and (full not in self.files or self.s.read(relative) != BODY):
                    result.append(relative)
        return sorted(result)

    def test_insertion_reaches_the_file_named(self):
        home = self.s.path("home")
        cases = [
            # (arguments, the DOS path on the screen, the one file that changes)
            (["/F", "My Letter.txt"], "C:\\HOME\\MYLETT~1.TXT", "home/My Letter.txt"),
            (["/F", "./My Letter.txt"], "C:\\HOME\\MYLETT~1.TXT", "home/My Letter.txt"),
            (["/F", "../elsewhere/note.txt"], "C:\\ELSEWH~1\\NOTE.TXT", "elsewhere/note.txt"),
            (["/F", "draft.txt"], "C:\\HOME\\DRAFT~1.TXT", "home/draft.txt"),
            (["/F", "Draft.txt"], "C:\\HOME\\DRAFT.TXT", "home/Draft.txt"),
            (["/F", home + "/draft.txt"], "C:\\HOME\\DRAFT~1.TXT", "home/draft.txt"),
            (["/F", "mail/draft.eml"], "C:\\HOME\\MAIL~1\\DRAFT.EML", "home/mail/draft.eml"),
            (["/F", home + "/Mail/draft.eml"], "C:\\HOME\\MAIL\\DRAFT.EML", "home/Mail/draft.eml"),
            (["/F", "MSGTMP", "/B"], "C:\\HOME\\MSGTMP", "home/msgtmp"),  # a DOS name, as ever
            (["/F", "C:\\HOME\\MAIL~1\\DRAFT.EML"], "C:\\HOME\\MAIL~1\\DRAFT.EML", "home/mail/draft.eml"),
        ]
        for args, dos, changed in cases:
            with self.subTest(args=args):
                result = self.s.run(*args)
                self.assertEqual(result.lines, ["", f"Adding a tagline to {dos} file", ""], result)
                self.assertEqual(self.changed(), [changed])
                self.s.write(changed, BODY)

    def test_what_names_no_file_is_not_found_and_changes_nothing(self):
        # MAIL/ and mail/x/ do not exist: neither reaches Mail/ or mail/ beside them.
        for args, shown in [(["/F", "MAIL/draft.eml"], "C:\\HOME\\MAIL\\DRAFT.EML"),
                            (["/F", "mail/x/../draft.eml"], "C:\\HOME\\MAIL~1\\X\\DRAFT.EML"),
                            (["/F", "DRAFT.EML"], "C:\\HOME\\DRAFT.EML"),
                            (["/F", "letter.txt"], "C:\\HOME\\LETTER.TXT")]:
            with self.subTest(args=args):
                result = self.s.run(*args)
                self.assertEqual(result.lines, ["", f"Path or file not found: {shown}\a", ""])
                self.assertEqual(self.changed(), [])

    def test_import_and_export_under_host_names(self):
        self.s.write("home/my-taglines.txt", crlf("First of mine", "Second of mine"))
        result = self.s.run("/A", "my-taglines.txt", keys=b"a")
        self.assertIn("Reading C:\\HOME\\MY-TAG~1.TXT file... 100% complete", result.screen)
        self.assertEqual(self.s.read("home/MORBEL.TAG"),
                         record("Tagline") + record("First of mine") + record("Second of mine"))
        exported = lf("Tagline", "First of mine", "Second of mine")
        for target, dos in [("out.txt", "C:\\HOME\\OUT.TXT"),
                            (self.s.path("home/mail/all my tags.txt"), "C:\\HOME\\MAIL~1\\ALLMYT~1.TXT"),
                            ("../elsewhere/New Tags.txt", "C:\\ELSEWH~1\\NEWTAG~1.TXT")]:
            with self.subTest(target=target):
                result = self.s.run("/C", target)
                self.assertIn(f"Creating {dos} file... 100% complete", result.screen)
                self.assertEqual(self.s.read(os.path.join("home", target)), exported)
        self.assertEqual(sorted(os.listdir(self.s.path("home"))),
                         ["Draft.txt", "MORBEL.TAG", "Mail", "My Letter.txt", "draft.txt", "mail",
                          "msgtmp", "my-taglines.txt", "out.txt"])

    def test_a_dos_name_keeps_its_directory_when_a_sibling_appears(self):
        # The target's directory shows as LONGTA~1. At the prompt another program makes a
        # directory that, listed afresh, would take that alias ("longta tmp" sorts first). The
        # export still writes the file shown, and nothing lands in the new directory.
        self.s.write("longtarget/out.txt", b"old")
        run = self.s.start("/C", "../longtarget/out.txt")
        self.addCleanup(run.wait_exit)
        run.wait_for("C:\\LONGTA~1\\OUT.TXT already exist. Overwrite (y/n)? ")
        os.mkdir(self.s.path("longta tmp"))
        run.send(b"y")
        self.assertEqual(run.wait_exit(), 0, run.screen)
        self.assertIn("Creating C:\\LONGTA~1\\OUT.TXT file... 100% complete", run.screen)
        self.assertEqual(self.s.read("longtarget/out.txt"), lf("Tagline"))
        self.assertEqual(os.listdir(self.s.path("longta tmp")), [])


@linux_only("names that differ in letter case only: Windows' names are one name in any case")
class ExactNames(unittest.TestCase):
    """A name typed without a backslash or drive is exactly that host name: the entry of that
    name, or a new file under it, never a case variant beside it. A DOS path keeps the DOS
    rules and reaches the case variant."""

    def test_each_name_reaches_or_makes_the_file_it_names(self):
        cases = [
            # (arguments, keys, exit status, the host files that changed or were made)
            (["/F", "Draft.txt"], b"", 0, ["Draft.txt"]),
            (["/F", "./Draft.txt"], b"", 0, ["Draft.txt"]),
            (["/F", "draft.txt"], b"", 2, []),
            (["/F", "./draft.txt"], b"", 2, []),
            (["/F", "DRAFT.TXT"], b"", 2, []),
            (["/F", "C:\\HOME\\DRAFT.TXT"], b"", 0, ["Draft.txt"]),
            (["/A", "Mine.txt"], b"A", 0, ["MORBEL.TAG"]),
            (["/A", "mine.txt"], b"A", 2, []),
            (["/A", "./MINE.TXT"], b"A", 2, []),
            (["/A", "c:mine.txt"], b"A", 0, ["MORBEL.TAG"]),
            (["/C", "Out.txt"], b"y", 0, ["Out.txt"]),
            (["/C", "out.txt"], b"", 0, ["out.txt"]),
            (["/C", "./out.txt"], b"", 0, ["out.txt"]),
            (["/C", "OUT.TXT"], b"", 0, ["OUT.TXT"]),
            (["/C", "C:\\HOME\\out.txt"], b"y", 0, ["Out.txt"]),
        ]
        for args, keys, status, changed in cases:
            with self.subTest(args=args):
                s = Scratch(tag_records=("Tagline",), cwd="home")
                self.addCleanup(s.close)
                files = {"Draft.txt": BODY, "Mine.txt": crlf("Mine"), "Out.txt": b"theirs"}
                for name, data in files.items():
                    s.write("home/" + name, data)
                tags = s.read("home/MORBEL.TAG")
                result = s.run(*args, keys=keys)
                self.assertEqual(result.status, status, result)
                now = sorted(os.listdir(s.path("home")))
                made = sorted(set(now) - set(files) - {"MORBEL.TAG"})
                altered = [n for n, data in files.items() if s.read("home/" + n) != data]
                if s.read("home/MORBEL.TAG") != tags:
                    altered.append("MORBEL.TAG")
                self.assertEqual(sorted(made + altered), sorted(changed), result)


class Drives(unittest.TestCase):
    def scratch(self, cwd):
        s = Scratch(tag_records=("Tagline",), cwd=cwd)
        self.addCleanup(s.close)
        return s

    @linux_only("drives mapped onto Linux directories (MORBEL_DRIVE_X): Windows has drive "
                "letters of its own")
    def test_c_is_the_host_root_beside_other_drives(self):
        s = self.scratch("mail")
        del s.env["MORBEL_DRIVE_C"]
        s.write("mail/MSGTMP", BODY)
        s.write("notes/note.txt", BODY)
        s.env["MORBEL_DRIVE_M"] = s.path("mail")
        result = s.run()
        self.assertEqual(result.lines, ["", "Adding a tagline to M:\\MSGTMP file", ""], result)
        result = s.run("/F", s.path("notes/note.txt"))
        self.assertEqual(result.status, 0, result)
        self.assertRegex(result.screen, r"Adding a tagline to C:\\.*\\NOTES\\NOTE.TXT file")
        self.assertEqual(s.read("notes/note.txt"), TAGGED)
        # Set, MORBEL_DRIVE_C decides.
        result = s.run("/F", "C:\\NOTE.TXT", env={"MORBEL_DRIVE_C": s.path("notes")})
        self.assertEqual(result.lines, ["", "Adding a tagline to C:\\NOTE.TXT file", ""], result)

    def test_deep_working_directory_gets_a_drive_of_its_own(self):
        # C:\ + eight directories of eight characters: 71 characters, past the 63 of DOS.
        deep = "/".join(["abcdefgh"] * 8)
        s = self.scratch(deep)
        z = OWN_DRIVE + "\\" + "\\".join(["ABCDEFGH"] * 7)  # the drive starts one directory down
        up = deep.rsplit("/", 1)[0]
        cases = [
            ([], z + "\\MSGTMP", deep + "/MSGTMP"),
            (["/F", "../up.txt"], z[:-9] + "\\UP.TXT", up + "/up.txt"),
            (["/F", "..\\UP.TXT"], z[:-9] + "\\UP.TXT", up + "/up.txt"),
            # Above Z:, a host path still reaches its file on C:.
            (["/F", "../" * 8 + "top.txt"], "C:\\TOP.TXT", "top.txt"),
            (["/F", s.path(deep + "/MSGTMP"), "/B"], z + "\\MSGTMP", deep + "/MSGTMP"),
        ]
        for args, dos, path in cases:
            with self.subTest(args=args):
                s.write(path, BODY)
                result = s.run(*args)
                self.assertEqual(result.status, 0, result)
                self.assertEqual("".join(result.lines).replace("\n", ""),
                                 f"Adding a tagline to {dos} file", result)
                self.assertEqual(s.read(path)[:len(BODY)], BODY, path)
                self.assertTrue(s.read(path).endswith(crlf(PREFIX + "Tagline")), path)


if __name__ == "__main__":
    unittest.main()
