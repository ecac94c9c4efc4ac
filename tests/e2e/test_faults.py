"""Faults through the real binary: a full disk, read-only files, files and directories that go
away between the existence test and the open, too many open files, killed and broken runs, and
the terminal's modes after every kind of end.

Each run must end with its own report or stop and leave what a failure may leave: records
already written stay, a text file keeps its full 128-byte blocks, nothing else is touched.
"""
import os
import re
import resource
import signal
import termios
import unittest

from faultkit import (HeldFifo, HeldReads, fill, highest_descriptor, ignore_signal_and_limit,
                      mount_tmpfs, open_files, wait_blocked, wait_until)
from scratch import (ScratchCase, crlf, lf, linux_only, linux_only_here, lines_after_banner,
                     new_text, record)

NO_CONSOLE_BREAK = ("the interrupt signal to a run without a terminal: a Windows program without a "
                    "console gets no Ctrl-C (test_terminal breaks MORBEL.EXE by Ctrl-C)")
FIFO = "a FIFO in the file system (Wine opens none)"
SIZE_LIMIT = "a file size limit (RLIMIT_FSIZE), which Windows does not have"

REPORT = r"^Runtime error {:03d} at [0-9A-F]{{4}}:[0-9A-F]{{4}}\.\r\n$"
LINE = b"MorBEL 1.30 - Tagline\r\n"


def source_position(pid, path):
    """The host's read position in the file at path, of the descriptor that process holds."""
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{fd}") != path:
                continue
            with open(f"/proc/{pid}/fdinfo/{fd}") as info:
                return int(info.readline().split()[1])
        except OSError:
            continue
    raise AssertionError(f"{path} is not open")


def taglines(count, width=12):
    """count distinct lines of width characters (at least 12)."""
    return [f"tagline{i:05d}".ljust(width, "*") for i in range(count)]


class FaultCase(ScratchCase):
    def assertReport(self, status, stdout, code):
        self.assertEqual(status, code, stdout)
        self.assertRegex(stdout.decode("latin-1"), REPORT.format(code))


class FullDisk(FaultCase):
    """The drive of the tag file or of the target is full: a 64 KiB tmpfs, or a file size limit
    (RLIMIT_FSIZE, its signal ignored), which stops a write in the middle of a record or block."""

    def full_drive(self, s):
        mount_tmpfs(self, s.path("FULL"), 64 * 1024)

    @staticmethod
    def size_limit(limit):
        return ignore_signal_and_limit(resource.RLIMIT_FSIZE, limit, [signal.SIGXFSZ])

    def test_import_keeps_every_record_written(self):
        old = [record("old one"), record("old two")]
        lines = taglines(3000)
        new = [record(line) for line in lines]
        for where in ("tmpfs", "size limit"):
            with self.subTest(where):
                if where == "size limit":
                    linux_only_here(self, SIZE_LIMIT)
                s = self.scratch(tags=None)
                s.write("SRC.TXT", crlf(*lines))
                if where == "tmpfs":
                    self.full_drive(s)
                    s.write("FULL/MORBEL.TAG", b"".join(old))
                    s.cwd = "FULL"
                    run = self.session(s, "/A", "\\SRC.TXT")
                    run.wait_for("(A/o)? ")
                    run.send(b"A")
                    expected = b"".join(old + new)
                else:
                    s.write("MORBEL.TAG", b"".join(old))
                    run = self.session(s, "/A", "SRC.TXT", preexec_fn=self.size_limit(5 * 64 + 30))
                    run.wait_for("(A/o)? ")
                    run.send(b"O")
                    expected = b"".join(new)
                self.assertReport(run.wait_exit(), run.stdout, 101)
                tag = s.read(os.path.join(s.cwd, "MORBEL.TAG"))
                self.assertEqual(tag, expected[:len(tag)])  # whole records, then what a write left
                if where == "tmpfs":
                    self.assertGreater(len(tag), len(old) * 64)
                    self.assertLess(len(tag), len(expected))
                    self.assertEqual(os.statvfs(s.path("FULL")).f_bavail, 0)
                else:
                    self.assertEqual(len(tag), 5 * 64 + 30)
                self.assertIn("Reading C:\\SRC.TXT file...", run.screen)
                self.assertEqual(s.read("SRC.TXT"), crlf(*lines))

    def test_import_fills_the_disk_before_the_figure_moves(self):
        # A hundredth of the source makes more records than the 64 KiB drive holds: the disk
        # fills while the figure still shows 0, through the records held back and written out
        # in blocks, and the run still leaves every whole record that fitted and reports 101.
        lines = taglines(200000)
        s = self.scratch(tags=None)
        s.write("SRC.TXT", crlf(*lines))
        self.full_drive(s)
        s.write("FULL/MORBEL.TAG", b"")
        s.cwd = "FULL"
        run = self.session(s, "/A", "\\SRC.TXT")
        run.wait_for("(A/o)? ")
        run.send(b"O")
        self.assertReport(run.wait_exit(), run.stdout, 101)
        tag = s.read("FULL/MORBEL.TAG")
        expected = b"".join(record(line) for line in lines[:len(tag) // 64 + 1])
        self.assertEqual(tag, expected[:len(tag)])
        self.assertGreater(len(tag) // 64, 900)
        self.assertEqual(os.statvfs(s.path("FULL")).f_bavail, 0)
        self.assertIn("Reading C:\\SRC.TXT file...", run.screen)

    def test_export_keeps_its_full_blocks(self):
        lines = taglines(3000, width=60)
        text = new_text(*lines)
        for where in ("tmpfs", "size limit"):
            with self.subTest(where):
                if where == "size limit":
                    linux_only_here(self, SIZE_LIMIT)
                s = self.scratch(tags=lines)
                tag = s.read("MORBEL.TAG")
                if where == "tmpfs":
                    self.full_drive(s)
                    result = s.run("/C", "FULL\\OUT.TXT")
                    out = s.read("FULL/OUT.TXT")
                    self.assertGreater(len(out), 0)
                    self.assertLess(len(out), len(text))
                    self.assertEqual(len(out) % 128, 0)
                else:
                    run = self.session(s, "/C", "OUT.TXT", preexec_fn=self.size_limit(3 * 128 + 50))
                    run.wait_exit()
                    result = run
                    out = s.read("OUT.TXT")
                    self.assertEqual(len(out), 3 * 128 + 50)
                self.assertReport(result.status, result.stdout, 101)
                self.assertEqual(out, text[:len(out)])
                self.assertEqual(s.read("MORBEL.TAG"), tag)

    def test_insertion_keeps_what_reached_the_message_file(self):
        for where in ("tmpfs", "size limit"):
            with self.subTest(where):
                if where == "size limit":
                    linux_only_here(self, SIZE_LIMIT)
                s = self.scratch()
                if where == "tmpfs":
                    self.full_drive(s)
                    # The message ends 10 bytes before the end of its last page, and the drive
                    # is filled up: the tagline's line finds room for 10 bytes.
                    body = crlf("Dear Ann,") + b"x" * (2 * 4096 - 10 - 11)
                    s.write("FULL/MSGTMP", body)
                    fill(s.path("FULL/FILLER"))
                    run = self.session(s, "/F", "FULL\\MSGTMP")
                    message = "FULL/MSGTMP"
                else:
                    body = crlf("Dear Ann,") + b"x" * 289
                    s.write("MSGTMP", body)
                    run = self.session(s, preexec_fn=self.size_limit(len(body) + 10))
                    message = "MSGTMP"
                self.assertReport(run.wait_exit(), run.stdout, 101)
                self.assertEqual(s.read(message), body + LINE[:10])
                self.assertEqual(s.read("MORBEL.TAG"), record("Tagline"))


@linux_only("the owner-write bit and Linux users: Windows has the read-only attribute "
            "(test_maintenance)")
@unittest.skipUnless(os.geteuid() == 0, "the read-only rule is shown for root, whom the host lets write")
class ReadOnly(FaultCase):
    """A file without its owner-write bit is read-only for root too, and a run that only reads
    the tag file needs no more than read access; directories stay the host's business (DOS has
    no read-only directory)."""

    def test_owner_write_bit_decides_for_root(self):
        cases = [
            # (file, mode, arguments, keys, status, screen line or None, files changed)
            ("MORBEL.TAG", 0o466, ["/A", "SRC.TXT"], b"A", 5, None, set()),
            ("MORBEL.TAG", 0o466, [], b"", 0, "Adding a tagline to C:\\MSGTMP file", {"MSGTMP"}),
            ("MORBEL.TAG", 0o466, ["/C", "NEW.TXT"], b"", 0, None, {"NEW.TXT"}),
            ("MORBEL.TAG", 0o555, ["/C", "NEW.TXT"], b"", 0, None, {"NEW.TXT"}),
            # A message file or target is found, and the write to it fails; a source is read.
            ("MSGTMP", 0o466, [], b"", 5, "Adding a tagline to C:\\MSGTMP file", set()),
            ("SRC.TXT", 0o466, ["/A", "SRC.TXT"], b"A", 0, "1 taglines processed.", {"MORBEL.TAG"}),
            ("OUT.TXT", 0o466, ["/C", "OUT.TXT"], b"y", 5, "C:\\OUT.TXT already exist. Overwrite (y/n)? \aY", set()),
            ("MORBEL.TAG", 0o200, [], b"", 0, "Adding a tagline to C:\\MSGTMP file", {"MSGTMP"}),
        ]
        for name, mode, args, keys, status, line, changed in cases:
            with self.subTest(name=name, mode=oct(mode), args=args):
                s = self.scratch()
                s.write("MSGTMP", crlf("body"))
                s.write("SRC.TXT", crlf("new"))
                s.write("OUT.TXT", b"precious")
                before = {n: s.read(n) for n in ("MORBEL.TAG", "MSGTMP", "SRC.TXT", "OUT.TXT")}
                os.chmod(s.path(name), mode)
                result = s.run(*args, keys=keys)
                refused = line is not None and line.startswith("Path or file not found")
                if status == 0 or refused:
                    self.assertEqual(result.status, status, result)
                    self.assertEqual(result.stdout, b"")
                else:
                    self.assertReport(result.status, result.stdout, status)
                if line is not None:
                    self.assertIn(line, result.lines)
                if name not in ("OUT.TXT", "SRC.TXT"):
                    self.assertNotIn("Overwrite", result.screen)
                for n, data in before.items():
                    if n not in changed:
                        self.assertEqual(s.read(n), data, n)
                self.assertEqual(s.exists("NEW.TXT"), "NEW.TXT" in changed)

    def test_directory_write_bits(self):
        s = self.scratch()
        os.makedirs(s.path("RO"))
        os.chmod(s.path("RO"), 0o555)
        # Root writes in a directory without write bits, as DOS does in any directory.
        result = s.run("/C", "RO\\NEW.TXT")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(s.read("RO/NEW.TXT"), lf("Tagline"))

        # Anyone else is refused by the host: access denied, and nothing is created.
        os.chmod(s.root, 0o755)
        os.chmod(s.path("MORBEL.TAG"), 0o666)
        nobody = 65534

        def become_nobody():
            os.setgroups([])
            os.setgid(nobody)
            os.setuid(nobody)
        try:
            run = self.session(s, "/C", "RO\\OTHER.TXT", preexec_fn=become_nobody)
        except PermissionError:
            self.skipTest("the binary cannot be run by an unprivileged user from where it lies")
        self.assertReport(run.wait_exit(), run.stdout, 5)
        self.assertFalse(s.exists("RO/OTHER.TXT"))
        self.assertEqual(s.read("MORBEL.TAG"), record("Tagline"))


class Vanishing(FaultCase):
    """A file or directory goes away between the existence test and the open. The run is held at
    its prompt, or inside its read of msginf (a FIFO held by the test), while the test removes
    it."""

    def held_at_prompt(self, s, args, prompt, change, key):
        run = self.session(s, *args)
        run.wait_for(prompt)
        change(s)
        run.send(key)
        run.wait_exit()
        return run

    def held_in_msginf(self, s, args, change):
        fifo = HeldFifo(s.path(os.path.join(s.cwd, "msginf")))
        self.addCleanup(fifo.close)
        # The name line without its end: the run waits in msginf for the rest of it.
        fifo.write(crlf("BBS") + b"ann lee")
        run = self.session(s, *args)
        wait_until(lambda: fifo.pending() == 0, "the run to read msginf")
        change(s)
        fifo.close()  # the end of msginf: the run goes on
        run.wait_exit()
        return run

    def test_import_and_export(self):
        import_prompt = "(A/o)? "
        export_prompt = "Overwrite (y/n)? \a"
        cases = [
            # (label, arguments, prompt, change, key, code, files afterwards; None: must not exist)
            ("tag file removed, append", ["/A", "SRC.TXT"], import_prompt,
             lambda s: os.remove(s.path("WORK/MORBEL.TAG")), b"A", 2,
             {"WORK/MORBEL.TAG": None, "WORK/SRC.TXT": crlf("new")}),
            ("tag file's directory removed, overwrite", ["/A", "SRC.TXT"], import_prompt,
             lambda s: os.rename(s.path("TAGS"), s.path("GONE")), b"O", 3,
             {"TAGS": None, "GONE/MORBEL.TAG": record("Along the path")}),
            ("source removed, overwrite: the tag file was emptied", ["/A", "SRC.TXT"], import_prompt,
             lambda s: os.remove(s.path("WORK/SRC.TXT")), b"O", 2, {"WORK/MORBEL.TAG": b""}),
            ("source removed, append", ["/A", "SRC.TXT"], import_prompt,
             lambda s: os.remove(s.path("WORK/SRC.TXT")), b"A", 2,
             {"WORK/MORBEL.TAG": record("Tagline")}),
            ("tag file removed before the export", ["/C", "OUT.TXT"], export_prompt,
             lambda s: os.remove(s.path("WORK/MORBEL.TAG")), b"y", 2, {"WORK/OUT.TXT": b"precious"}),
            ("target's directory removed", ["/C", "SUB\\OUT.TXT"], export_prompt,
             lambda s: os.rename(s.path("WORK/SUB"), s.path("WORK/GONE")), b"y", 3,
             {"WORK/GONE/OUT.TXT": b"precious", "WORK/SUB": None,
              "WORK/MORBEL.TAG": record("Tagline")}),
        ]
        for label, args, prompt, change, key, code, files in cases:
            with self.subTest(label):
                s = self.scratch(cwd="WORK")
                s.write("WORK/SRC.TXT", crlf("new"))
                s.write("WORK/OUT.TXT", b"precious")
                s.write("WORK/SUB/OUT.TXT", b"precious")
                if "directory removed, overwrite" in label:
                    os.remove(s.path("WORK/MORBEL.TAG"))
                    s.write("TAGS/MORBEL.TAG", record("Along the path"))
                    s.env["PATH"] = "C:\\TAGS"
                run = self.held_at_prompt(s, args, prompt, change, key)
                self.assertReport(run.status, run.stdout, code)
                for name, data in files.items():
                    if data is None:
                        self.assertFalse(s.exists(name), name)
                    else:
                        self.assertEqual(s.read(name), data, name)

    @linux_only(FIFO)
    def test_insertion(self):
        cases = [
            # (label, arguments, change, code, files afterwards; None: must not exist)
            ("message file removed", [], lambda s: os.remove(s.path("WORK/MSGTMP")), 2,
             {"WORK/MSGTMP": None}),
            ("message file's directory removed", ["/F", "SUB\\LETTER.TXT"],
             lambda s: os.rename(s.path("WORK/SUB"), s.path("WORK/GONE")), 3,
             {"WORK/GONE/LETTER.TXT": crlf("body"), "WORK/SUB": None}),
            ("tag file removed", [], lambda s: os.remove(s.path("WORK/MORBEL.TAG")), 2,
             {"WORK/MSGTMP": crlf("body")}),
        ]
        for label, args, change, code, files in cases:
            with self.subTest(label):
                s = self.scratch(cwd="WORK")
                s.write("WORK/MSGTMP", crlf("body"))
                s.write("WORK/SUB/LETTER.TXT", crlf("body"))
                run = self.held_in_msginf(s, args, change)
                self.assertReport(run.status, run.stdout, code)
                self.assertIn("Adding a tagline to C:\\WORK\\", run.screen)
                for name, data in files.items():
                    if data is None:
                        self.assertFalse(s.exists(name), name)
                    else:
                        self.assertEqual(s.read(name), data, name)


class Handles(FaultCase):
    """Too many open files: the limit is lowered (prlimit) while the run waits at its prompt, so
    that exactly one more file can be opened: the tag file opens, the source or target cannot."""

    def test_the_second_file_finds_no_handle(self):
        cases = [
            # (arguments, prompt, key, files afterwards)
            (["/A", "SRC.TXT"], "(A/o)? ", b"A", {"MORBEL.TAG": record("Tagline")}),
            (["/C", "OUT.TXT"], "Overwrite (y/n)? \a", b"y", {"OUT.TXT": b"precious"}),
        ]
        for args, prompt, key, files in cases:
            with self.subTest(args=args):
                s = self.scratch()
                s.write("SRC.TXT", crlf("new"))
                s.write("OUT.TXT", b"precious")
                run = self.session(s, *args)
                run.wait_for(prompt)
                limit = highest_descriptor(run.pid) + 2
                resource.prlimit(run.pid, resource.RLIMIT_NOFILE, (limit, limit))
                run.send(key)
                self.assertReport(run.wait_exit(), run.stdout, 4)
                for name, data in files.items():
                    self.assertEqual(s.read(name), data, name)

    def test_no_file_stays_open_at_a_prompt(self):
        s = self.scratch()
        s.write("SRC.TXT", crlf("new"))
        run = self.session(s, "/A", "SRC.TXT")
        run.wait_for("(A/o)? ")
        self.assertEqual(open_files(run.pid, os.path.realpath(s.root)), [])


class Broken(FaultCase):
    """Runs ended from outside: SIGKILL during an import, Ctrl-C (SIGINT) at each prompt and
    during each command; and the signals a run was started with ignored, which do not end it.
    The import reads a FIFO held by the test, so that the test decides how far it gets; the
    export writes one, and waits while it is full."""

    def import_from_fifo(self, s, key=b"O"):
        fifo = HeldFifo(s.path("SRC.TXT"))
        self.addCleanup(fifo.close)
        run = self.session(s, "/A", "SRC.TXT")
        run.wait_for("(A/o)? ")
        run.send(key)
        return run, fifo

    @linux_only(FIFO)
    def test_killed_import_keeps_whole_records(self):
        s = self.scratch(tags=())
        lines = taglines(20000)
        text = crlf(*lines)
        run, fifo = self.import_from_fifo(s)
        # 128 bytes hold 9 whole lines of 14 bytes (CR LF included) and the start of the 10th.
        fifo.feed(text[:128])
        wait_blocked(run.pid, "pipe_read")
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(l) for l in lines[:9]))
        # Then killed at some moment while it works through the rest.
        fifo.write(text[128:])
        wait_until(lambda: os.path.getsize(s.path("MORBEL.TAG")) > 64 * 100, "records")
        run.signal(signal.SIGKILL)
        self.assertEqual(run.wait_exit(), -signal.SIGKILL)
        tag = s.read("MORBEL.TAG")
        self.assertEqual(len(tag) % 64, 0)
        self.assertEqual(tag, b"".join(record(l) for l in lines[:len(tag) // 64]))

    def assertBroken(self, run, last_line):
        self.assertEqual(run.status, 255, run.screen)
        self.assertEqual(run.stdout, b"")
        self.assertEqual(run.lines[-2:], [last_line, ""])

    @linux_only(NO_CONSOLE_BREAK)
    def test_ctrl_c_at_the_prompts(self):
        cases = [
            (["/A", "SRC.TXT"], "Append or Overwrite C:\\MORBEL.TAG file (A/o)? "),
            (["/C", "OUT.TXT"], "C:\\OUT.TXT already exist. Overwrite (y/n)? \a"),
        ]
        for args, prompt in cases:
            with self.subTest(args=args):
                s = self.scratch()
                s.write("SRC.TXT", crlf("new"))
                s.write("OUT.TXT", b"precious")
                run = self.session(s, *args)
                run.wait_for(prompt)
                run.signal(signal.SIGINT)
                run.wait_exit(close_keys=False)
                self.assertBroken(run, prompt + "^C")
                self.assertEqual(s.read("MORBEL.TAG"), record("Tagline"))
                self.assertEqual(s.read("OUT.TXT"), b"precious")

    @linux_only(FIFO)
    def test_ctrl_c_during_the_import(self):
        s = self.scratch(tags=())
        lines = taglines(30)
        text = crlf(*lines)
        run, fifo = self.import_from_fifo(s)
        fifo.feed(text[:128])
        wait_blocked(run.pid, "pipe_read")
        run.signal(signal.SIGINT)
        fifo.write(text[128:256])
        run.wait_exit(close_keys=False)
        # ^C stands at the cursor, after the figure (0: a FIFO measures 0 bytes).
        self.assertBroken(run, "Reading C:\\SRC.TXT file...   0^Ccomplete")
        # The signal and the rest of the source race to wake the waiting read. Where the signal
        # comes first the wait is broken off (9 records); where the text does, the line being
        # read is finished and the break taken at the next screen update (10): never more.
        tag = s.read("MORBEL.TAG")
        self.assertIn(tag, [b"".join(record(l) for l in lines[:n]) for n in (9, 10)])

    @linux_only(FIFO)
    def test_ctrl_c_while_the_import_waits_for_its_source(self):
        s = self.scratch(tags=())
        lines = taglines(30)
        run, fifo = self.import_from_fifo(s)
        fifo.feed(crlf(*lines)[:128])
        wait_blocked(run.pid, "pipe_read")
        run.signal(signal.SIGINT)
        run.wait_exit(close_keys=False)
        self.assertEqual(run.status, 255)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(l) for l in lines[:9]))

    def test_ended_import_keeps_every_record_read(self):
        # Held on a terminal inside a read of its source, a disk file, a quarter of the way
        # through an import, then ended by SIGTERM or the interrupt key: the tag file holds whole
        # records in the order of the source, at least as many as the figure on the screen showed
        # as done, every line that the run had read (all but what the host had read ahead, a
        # block of 1 MiB, and the text buffer, 16 KiB, ahead of the source's position, and the
        # line in hand), and more than it held when the run was held: the records held back were
        # written out at the end.
        for label, end, status in (
                ("SIGTERM", lambda run: run.signal(signal.SIGTERM), -signal.SIGTERM),
                ("SIGINT", lambda run: run.signal(signal.SIGINT), 255),
                ("interrupt key", lambda run: os.write(run.master, b"\x03"), 255)):
            with self.subTest(label):
                if label == "SIGTERM":
                    linux_only_here(self, "SIGTERM, a Linux signal: Wine ends the process at once")
                self.ended_import(end, status)

    def ended_import(self, end, status):
        line_bytes = 14  # 12 characters and CR LF
        count = 1200000  # 16 MiB: 16 blocks of the host's read-ahead
        s = self.scratch(tags=())
        lines = [f"t{i:011d}" for i in range(count)]
        s.write("SRC.TXT", crlf(*lines))
        reads = HeldReads(self, s.path("SRC.TXT"))
        run = s.terminal("/A", "SRC.TXT")
        self.addCleanup(run.close)

        answered = []

        def answer_the_prompt(seconds):
            """Shows the screen, and answers the prompt once the run takes the key (its reads
            before the prompt are held too)."""
            run._pump(seconds)
            if not answered and "(A/o)?" in "\n".join(run.lines) and run.takes_keys():
                os.write(run.master, b"O")
                answered.append(True)
        reads.hold(6, answer_the_prompt)  # the run waits inside its sixth read of the source
        while run._pump(0.1):
            pass
        figure = re.compile(r"Reading C:\\SRC\.TXT file\.\.\. *(\d+)% complete")
        shown = [int(f) for f in figure.findall("\n".join(run.lines))]
        self.assertTrue(shown and 0 < shown[-1] < 100, "\n".join(run.lines))
        done = shown[-1]
        position = source_position(run.process.pid, s.path("SRC.TXT"))
        written = os.path.getsize(s.path("MORBEL.TAG"))
        end(run)  # taken when the read held has returned
        reads.release()
        self.assertEqual(run.wait_exit(), status, "\n".join(run.lines))
        tag = s.read("MORBEL.TAG")
        self.assertEqual(len(tag) % 64, 0)
        kept = len(tag) // 64
        self.assertEqual(tag, b"".join(record(l) for l in lines[:kept]))
        self.assertGreaterEqual(kept, done * count // 100)
        ahead = 1024 * 1024 + 16 * 1024  # the host's block and the text buffer
        self.assertGreaterEqual(kept, max(0, position - ahead) // line_bytes - 1)
        self.assertLess(kept, count)
        self.assertGreater(len(tag), written, "the records held back were written out at the end")
        if status == 255:
            self.assertIn("^C", "\n".join(run.lines))

    @linux_only(FIFO)
    def test_ctrl_c_during_the_export(self):
        lines = taglines(6000, width=60)
        text = lf(*lines)
        s = self.scratch(tags=lines)
        tag = s.read("MORBEL.TAG")
        fifo = HeldFifo(s.path("OUT.TXT"))
        self.addCleanup(fifo.close)
        run = self.session(s, "/C", "OUT.TXT")
        run.wait_for("Overwrite (y/n)? \a")
        run.send(b"y")
        wait_blocked(run.pid, "pipe_write")  # the target is full
        run.signal(signal.SIGINT)
        out = b""
        while run.process.poll() is None:
            out += fifo.read_available()
            run._pump(0.01)
        out += fifo.read_available()
        run.wait_exit(close_keys=False)
        self.assertEqual(run.status, 255, run.screen)
        self.assertEqual(run.stdout, b"")
        self.assertRegex(run.screen, r"\nCreating C:\\OUT\.TXT file\.\.\. [ \d]{3}\^Ccomplete\n$")
        self.assertEqual(out, text[:len(out)])
        self.assertLess(len(out), len(text))
        self.assertEqual(s.read("MORBEL.TAG"), tag)

    @linux_only("signals that a run was started with ignored (nohup): Wine takes SIGQUIT itself")
    def test_signals_inherited_ignored_stay_ignored(self):
        # As under nohup: a signal that the run was started with ignored does not end it.
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal.Signals(number).name):
                s = self.scratch()
                s.write("SRC.TXT", crlf("new"))
                run = self.session(s, "/A", "SRC.TXT",
                                   preexec_fn=lambda n=number: signal.signal(n, signal.SIG_IGN))
                run.wait_for("(A/o)? ")
                run.signal(number)
                run.send(b"A")
                self.assertEqual(run.wait_exit(), 0, run.screen)
                self.assertEqual(s.read("MORBEL.TAG"), record("Tagline") + record("new"))

    @linux_only(FIFO)
    def test_ctrl_c_during_the_insertion(self):
        s = self.scratch()
        s.write("MSGTMP", crlf("body"))
        fifo = HeldFifo(s.path("msginf"))
        self.addCleanup(fifo.close)
        fifo.write(crlf("BBS") + b"ann lee")  # the run waits for the end of the name line
        run = self.session(s)
        wait_until(lambda: fifo.pending() == 0, "the run to read msginf")
        wait_blocked(run.pid, "pipe_read")  # in the read of the rest of the name
        # The FIFO stays open, so nothing but the break can end that wait: the run stops in it,
        # before it has begun the message file.
        run.signal(signal.SIGINT)
        run.wait_exit(close_keys=False)
        self.assertBroken(run, "^C")
        self.assertEqual(lines_after_banner(run.lines), ["^C", ""])
        self.assertEqual(s.read("MSGTMP"), crlf("body"))


class TerminalModes(FaultCase):
    """After every kind of end the terminal (a pseudo-terminal under an emulator) has the modes
    it had before the run."""

    def test_every_end_restores_the_modes(self):
        def prompt_then(action):
            def drive(t):
                t.wait_for("(A/o)?")
                t.wait_until(t.takes_keys, "the program taking keys")
                # The run has changed the modes: an end that does not put them back shows.
                self.assertNotEqual(termios.tcgetattr(t.slave), t.modes_before)
                action(t)
            return drive

        def at_export_prompt(t):
            t.wait_for("(y/n)?")
            t.send(b"\x03")
        cases = [
            # (label, arguments, what the test does, exit status, text on the screen)
            ("normal end", [], None, 0, "Adding a tagline to C:\\MSGTMP file"),
            ("help", ["/H"], None, 0, "Others options:"),
            ("stop", ["/F", "MISSING"], None, 2, "Path or file not found: C:\\MISSING"),
            ("failure report", ["/F", "EMPTY"], None, 100, "Runtime error 100 at "),
            ("import done", ["/A", "SRC.TXT"], prompt_then(lambda t: t.send(b"a")), 0,
             "1 taglines processed."),
            ("interrupt key at the import prompt", ["/A", "SRC.TXT"],
             prompt_then(lambda t: t.send(b"\x03")), 255, "(A/o)? ^C"),
            ("interrupt key at the export prompt", ["/C", "OUT.TXT"], at_export_prompt, 255,
             "(y/n)? ^C"),
            ("SIGTERM at the prompt", ["/A", "SRC.TXT"],
             prompt_then(lambda t: t.signal(signal.SIGTERM)), -signal.SIGTERM, "(A/o)?"),
            ("SIGHUP at the prompt", ["/A", "SRC.TXT"],
             prompt_then(lambda t: t.signal(signal.SIGHUP)), -signal.SIGHUP, "(A/o)?"),
        ]
        for label, args, drive, status, text in cases:
            with self.subTest(label):
                if status < 0:
                    linux_only_here(self, "SIGTERM and SIGHUP, Linux signals: Wine ends the process at "
                                          "once, and its console puts the terminal back in its own time")
                s = self.scratch()
                s.write("MSGTMP", crlf("body"))
                s.write("EMPTY", b"")
                s.write("SRC.TXT", crlf("new"))
                s.write("OUT.TXT", b"precious")
                if label == "failure report":
                    s.write("MORBEL.TAG", b"")
                    args = []
                with s.terminal(*args) as t:
                    if drive is not None:
                        drive(t)
                    self.assertEqual(t.wait_exit(), status, "\n".join(t.lines))
                    self.assertIn(text, "\n".join(t.lines))
                    self.assertEqual(t.modes_after, t.modes_before)


if __name__ == "__main__":
    unittest.main()
