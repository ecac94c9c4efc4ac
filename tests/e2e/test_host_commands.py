"""The host commands through the real binary: standard streams, MORBEL_TAG as a host path, the
removal of records killed after each change it makes to the tag file, and /P as the signature
command of mutt and neomutt."""
import os
import random
import shutil
import subprocess
import termios
import unittest

from faultkit import run_to_change
from program import BINARY, WINDOWS, Terminal, command
from scratch import ScratchCase, lf, linux_only, new_name, new_text, record


class StandardStreams(ScratchCase):
    def test_import_from_a_pipe_and_export_to_standard_output(self):
        s = self.scratch(tags=("Old one",))
        lines = [f"Piped tagline {i}" for i in range(500)]
        result = s.run("/A", "-", "/O", keys=lf(*lines))
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(l) for l in lines))
        self.assertEqual(result.lines[-2], "500 taglines processed.")
        result = s.run("/C", "-")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(result.stdout, new_text(*lines))
        self.assertFalse(s.exists("-"))
        # Without an answer the piped text is appended: no key of it is taken for one.
        result = s.run("/A", "-", keys=lf("Appended", "as well"))
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(l) for l in lines + ["Appended", "as well"]))
        lines += ["Appended", "as well"]
        # "./-" is a file of that name.
        result = s.run("/C", "./-")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read(new_name("-")), new_text(*lines))

    def test_a_standard_stream_on_the_tag_file_is_refused(self):
        # "/A - /O < MORBEL.TAG" emptied the tag file before reading it: every tagline lost.
        s = self.scratch(tags=("Keep me", "And me"))
        tags = s.path("MORBEL.TAG")
        before = s.read("MORBEL.TAG")
        for args, streams in ((("/A", "-", "/O"), {"stdin": "rb"}), (("/A", "-", "/N"), {"stdin": "rb"}),
                              (("/C", "-"), {"stdout": "ab"})):
            with self.subTest(args=args):
                files = {name: open(tags, mode) for name, mode in streams.items()}
                try:
                    run = subprocess.run(command([BINARY, *args]), env=s.environment(), cwd=s.path(""),
                                         stdin=files.get("stdin", subprocess.DEVNULL),
                                         stdout=files.get("stdout", subprocess.DEVNULL),
                                         stderr=subprocess.PIPE, timeout=60)
                finally:
                    for f in files.values():
                        f.close()
                self.assertEqual(run.returncode, 65, run)
                self.assertIn(b"You can't use this filename.", run.stderr)
                self.assertEqual(s.read("MORBEL.TAG"), before)

    def test_print_writes_only_the_line(self):
        s = self.scratch(tags=("Hello @N",))
        s.write("msginf", "x\r\nrobin hood\r\n")
        result = s.run("/P")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(result.stdout, new_text("MorBEL 1.30 - Hello Robin Hood"))
        self.assertEqual(result.screen_bytes, b"")

    def test_help_and_version_before_any_tag_file(self):
        s = self.scratch(tags=None)
        for argument, start in (("--help", b"Usage: morbel"), ("--version", new_text("morbel 1.30"))):
            result = s.run(argument)
            self.assertEqual(result.status, 0, result)
            self.assertTrue(result.stdout.startswith(start), result)
            self.assertEqual(result.screen_bytes, b"")

    def test_morbel_tag_names_a_host_path_before_the_current_directory(self):
        # A long name with a space, in another script, by its full host path and relative to the
        # current directory.
        s = self.scratch(tags=("In the current directory",))
        s.write("sets/Work Tags Σετ.tag", record("Named by MORBEL_TAG"))
        for named in (s.host_path("sets/Work Tags Σετ.tag"), "sets/Work Tags Σετ.tag"):
            with self.subTest(named=named):
                result = s.run("/S", env={"MORBEL_TAG": named})
                self.assertEqual(result.stdout, new_text("1:Named by MORBEL_TAG"), result)
        for env in ({}, {"MORBEL_TAG": ""}):  # set empty, it names nothing
            result = s.run("/S", env=env)
            self.assertEqual(result.stdout, new_text("1:In the current directory"), (env, result))

    def test_morbel_tag_that_names_no_tag_file(self):
        # Every command stops with the variable and its value as set, status 2, and changes
        # nothing; a file not there in a directory that is makes /A and /T make it, and /K check
        # the lines alone.
        commands = [("",), ("/A", "src.txt"), ("/A", "-", "/O"), ("/C", "out.txt"), ("/P",), ("/S",),
                    ("/K", "src.txt"), ("/U",), ("/D", "1"), ("/T", "msg.txt"), ("/H",)]
        s = self.scratch(tags=("In the current directory",))
        cases = [  # value, what the stop says it names, the commands that go on
            ("sets/none/work.tag", "a tag file in a missing directory", ()),
            (s.host_path("sets/none/deeper/Work Tags.tag"), "a tag file in a missing directory", ()),
            ("sets/file.txt/work.tag", "a tag file in a missing directory", ()),
            ("sets", "a directory, not a tag file", ()),
            (s.host_path("sets/"), "a directory, not a tag file", ()),
            ("sets/New Tags.tag", "a missing tag file", ("/A", "/T", "/K")),
        ]
        for value, named, going_on in cases:
            for args in commands:
                with self.subTest(value=value, args=args):
                    shutil.rmtree(s.path("sets"), ignore_errors=True)
                    s.write("sets/file.txt", "")
                    s.write("MSGTMP", "Message\n")
                    s.write("src.txt", "Imported one\n")
                    s.write("msg.txt", "Hi\n... Imported one\n---\n")
                    result = s.run(*args, env={"MORBEL_TAG": value}, keys=lf("Imported one"))
                    new = "sets/" + new_name("New Tags.tag")
                    if args[:1] and args[0] in going_on:
                        self.assertEqual(result.status, 0, result)
                        self.assertEqual(s.exists(new), args[0] != "/K")
                        if args[0] != "/K":
                            self.assertEqual(s.read(new), record("Imported one"))
                    else:
                        self.assertEqual(result.status, 2, result)
                        self.assertEqual(result.lines[-2:], [f"MORBEL_TAG names {named}: {s.from_host(value)}\a", ""])
                        self.assertEqual(result.stdout, b"")
                        self.assertEqual(sorted(os.listdir(s.path("sets"))), ["file.txt"])
                        self.assertFalse(s.exists("out.txt"))
                    self.assertEqual(s.read("MSGTMP"), b"Message\n")
                    self.assertEqual(s.read("MORBEL.TAG"), record("In the current directory"))


class Search(ScratchCase):
    def test_letters_of_every_script_in_any_case(self):
        texts = ["Coffee first", "CAFÉ au lait", "José ÇAĞLAR-Élise", "ΣΟΦΊΑ καλημέρα", "ПРИВЕТ мир",
                 "Straße", "𐐔𐐯𐑅𐐨𐑉𐐯𐐻 beyond the basic plane"]
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", b"".join(record(t.encode()) for t in texts))
        cases = [("café", [2]), ("çağlar-é", [3]), ("σοφία", [4]), ("ΚΑΛΗΜΈΡΑ", [4]), ("привет МИР", [5]),
                 ("STRASSE", []), ("straße", [6]), ("STRAẞE", [6]), ("É", [2, 3]), ("𐐼𐐯𐑅𐐨𐑉𐐯𐐻", [7])]
        for text, numbers in cases:
            result = s.run("/S", *text.split(" "))
            self.assertEqual(result.status, 0 if numbers else 1, (text, result))
            self.assertEqual(result.stdout, new_text(*(f"{n}:{texts[n - 1]}".encode() for n in numbers)), text)

    def test_a_list_on_the_terminal_shows_the_characters(self):
        # On Windows the terminal is the console, whose code page is the system's OEM one, not
        # UTF-8: the list goes to it as the characters themselves.
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", record("CAFÉ au lait, ΣΟΦΊΑ".encode()))
        with s.terminal("/S", "café", answer=False) as t:
            self.assertEqual(t.wait_exit(), 0)
        self.assertIn("1:CAFÉ au lait, ΣΟΦΊΑ", t.lines)

    def test_lines_typed_for_a_check_come_as_the_characters(self):
        # On Windows the console gives a typed "é" in its code page, one byte that is no UTF-8
        # ("1: not UTF-8: ..."), unless standard input is read as the characters typed.
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", record("Café, ΣΟΦΊΑ".encode()))
        with s.terminal("/K", "-", answer=False) as t:
            if WINDOWS:  # keys typed before Wine's console takes the terminal are the terminal's
                t.wait_until(lambda: not termios.tcgetattr(t.slave)[3] & termios.ICANON, "console")
            os.write(t.master, "Café, ΣΟΦΊΑ\r".encode())
            t.wait_for("1: already in the tag file: Café, ΣΟΦΊΑ")
            os.write(t.master, b"\x1a\r" if WINDOWS else b"\x04")  # the end of the text
            self.assertEqual(t.wait_exit(), 1)


class TagFileChanges(ScratchCase):
    """/T, /U and /D to their end on the host's own files: /U and /D over a tag file of several of
    the hosts' 1 MiB blocks, reading back records already passed while they write in place."""

    def test_duplicates_then_a_deletion_across_blocks(self):
        rng = random.Random(60000)
        unique = [f"Tagline {i:06d} " + "y" * rng.randrange(40) for i in range(40000)]
        texts = unique + [rng.choice(unique) for _ in range(20000)]
        rng.shuffle(texts)
        s = self.scratch(tags=None)
        s.write("MORBEL.TAG", b"".join(record(t) for t in texts))
        result = s.run("/U")
        self.assertEqual(result.status, 0, result)
        wanted = list(dict.fromkeys(record(t) for t in texts))
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(wanted))
        self.assertIn(f"{len(texts) - len(wanted)} duplicate taglines removed, {len(wanted)} taglines kept.",
                      result.lines)
        number = 30000  # in the second block
        result = s.run("/D", str(number))
        self.assertEqual(result.status, 0, result)
        self.assertIn(f"Tagline number {number} deleted: {wanted[number - 1].decode().rstrip()}", result.lines)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(wanted[:number - 1] + wanted[number:]))

    def test_take_adds_a_tagline_once(self):
        s = self.scratch(tags=("One",))
        s.write("msg.txt", "Hi\r\n... Taken along\r\n---\r\n")
        for said in ("Added to", "Already in"):
            result = s.run("/T", "msg.txt")
            self.assertEqual(result.status, 0, result)
            self.assertIn(f"{said} C:\\MORBEL.TAG: Taken along", result.lines)
        self.assertEqual(s.read("MORBEL.TAG"), record("One") + record("Taken along"))

    def test_an_incomplete_last_record_is_no_record(self):
        # /T looks for the tagline among the whole records only, though the incomplete one begins
        # as its record does, and writes over it; /U cuts it off with the records it closes up.
        junk = record("Taken along")[:40]
        cases = [
            (["/T", "msg.txt"], "Added to C:\\MORBEL.TAG: Taken along", ("One", "Two"),
             ("One", "Two", "Taken along")),
            (["/U"], "1 duplicate taglines removed, 2 taglines kept.", ("One", "Two", "One"), ("One", "Two")),
        ]
        for args, said, tags, left in cases:
            s = self.scratch(tags=None)
            s.write("MORBEL.TAG", b"".join(record(t) for t in tags) + junk)
            s.write("msg.txt", "Hi\r\n... Taken along\r\n---\r\n")
            result = s.run(*args)
            self.assertEqual(result.status, 0, (args, result))
            self.assertIn(said, result.lines, args)
            self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(t) for t in left), args)


@linux_only("the run is traced by ptrace, which stops the program itself, not Wine")
class KilledRemovals(ScratchCase):
    """/U and /D killed where each is to make its next change of the tag file, after every number
    of changes from none to all of them, and at its end: every record that was to stay is still
    in the file, whole; one may stand twice. At its end the file is as it is to be left."""

    def kill_after_every_change(self, s, args, texts, check):
        original = b"".join(record(t) for t in texts)
        allowed = 0
        while True:
            s.write("MORBEL.TAG", original)
            made, ended = run_to_change(self, [BINARY, *args], s.environment(), s.path(""),
                                        s.path("MORBEL.TAG"), allowed)
            check(self.records_of(s), ended)
            if ended:
                break
            self.assertEqual(made, allowed)
            allowed += 1
        # The run is divided: its writes come in many pieces, each a point to be killed at.
        self.assertGreater(made, 3, args)
        s.write("MORBEL.TAG", original)
        self.assertEqual(s.run(*args).status, 0)
        check(self.records_of(s), True)

    def records_of(self, s):
        data = s.read("MORBEL.TAG")
        self.assertEqual(len(data) % 64, 0)
        return [data[i:i + 64] for i in range(0, len(data), 64)]

    def test_duplicates_killed(self):
        rng = random.Random(200000)
        unique = [f"Tagline {i:07d} " + "x" * rng.randrange(30) for i in range(100000)]
        texts = unique + [rng.choice(unique) for _ in range(len(unique))]
        rng.shuffle(texts)
        wanted = list(dict.fromkeys(record(t) for t in texts))

        def check(left, ended):
            if ended:
                self.assertEqual(left, wanted)
            else:
                self.assertEqual(set(left), set(wanted))
        self.kill_after_every_change(self.scratch(), ("/U",), texts, check)

    def test_deletion_killed(self):
        texts = [f"Record {i:06d}" for i in range(200000)]
        wanted = [record(t) for i, t in enumerate(texts) if i != 9]
        every = set(record(t) for t in texts)

        def check(left, ended):
            if ended:
                self.assertEqual(left, wanted)
            else:
                self.assertTrue(set(wanted) <= set(left) <= every)
        self.kill_after_every_change(self.scratch(), ("/D", "10"), texts, check)


@linux_only("mutt and neomutt, which run the Linux program")
@unittest.skipUnless(shutil.which("mutt") and shutil.which("neomutt"), "needs mutt and neomutt")
class SignatureCommand(ScratchCase):
    """mutt and neomutt on a pseudo-terminal compose a message whose signature is `morbel /P|`,
    and send it through a sendmail that keeps it in a file; nothing leaves the machine."""

    def compose_and_send(self, client):
        s = self.scratch(tags=("Taglines for @F", ))
        s.write("msginf", "x\r\nrobin hood\r\n")
        home = s.path("home")
        os.makedirs(os.path.join(home, "Mail"))
        sent = s.path("sent.eml")
        sendmail = s.write("sendmail.sh", f"#!/bin/sh\nexec /bin/cat > '{sent}'\n")
        os.chmod(sendmail, 0o755)
        editor = s.write("editor.sh", "#!/bin/sh\necho 'Hello there.' >> \"$1\"\n")
        os.chmod(editor, 0o755)
        rc = s.write("muttrc", "\n".join([
            f'set sendmail="{sendmail}"',
            f'set editor="{editor}"',
            f'set signature="{BINARY} /P|"',
            'set from="tester@example.invalid"', "set use_from=yes", 'set record=""',
            "set abort_unmodified=no", "set edit_headers=no", "set autoedit=no",
            "set sig_dashes=yes", "set charset=utf-8", "set send_charset=utf-8", ""]))
        env = s.environment({"HOME": home, "MAILCAPS": "", "EMAIL": "tester@example.invalid"})
        with Terminal([shutil.which(client), "-n", "-F", rc, "-s", "Tagline test", "reader@example.invalid"],
                      env, s.path(""), answer=False, term="xterm") as t:
            # The prompts for the recipients and the subject come filled in: Enter takes them.
            answered = set()

            def at_compose_menu():
                bottom = [line for line in t.lines if line.strip()][-1:] or [""]
                for prompt in ("To:", "Subject:"):
                    if bottom[0].startswith(prompt) and prompt not in answered:
                        answered.add(prompt)
                        os.write(t.master, b"\r")
                return any("y:Send" in line for line in t.lines)
            t.wait_until(at_compose_menu, "compose menu")
            os.write(t.master, b"y")
            t.wait_exit()
        with open(sent, "rb") as f:
            message = f.read()
        self.assertIn(b"\n-- \nMorBEL 1.30 - Taglines for Robin\n", message)

    def test_mutt(self):
        self.compose_and_send("mutt")

    def test_neomutt(self):
        self.compose_and_send("neomutt")


if __name__ == "__main__":
    unittest.main()
