"""A tag database that is shared, found and never lost, through the real binary: files of other
users (the program run as nobody), the tag file in the host's data directories, and runs that
work on the same files at the same time.

Runs at the same time are lined up with locks rather than with time: the test holds a lock on
a file (or an import holds the tag file while it reads a FIFO that the test feeds), starts the
runs, and waits until /proc/locks shows each of them waiting before it lets them go.
"""
import fcntl
import os
import pwd
import grp
import shutil
import signal
import struct
import subprocess
import tempfile
import unittest

from faultkit import WAIT, HeldFifo, wait_blocked, wait_until
from program import WINDOWS, command
from scratch import ScratchCase, BINARY, crlf, lf, linux_only, record

REPORT = r"^Runtime error {:03d} at [0-9A-F]{{4}}:[0-9A-F]{{4}}\.\r\n$"
PREFIX = b"MorBEL 1.30 - "


def lock_waiters(path):
    """How many lock requests wait for the file (the lines of /proc/locks marked "->")."""
    info = os.stat(path)
    ident = f"{os.major(info.st_dev):02x}:{os.minor(info.st_dev):02x}:{info.st_ino}"
    with open("/proc/locks") as f:
        return sum(1 for line in f if line.split()[1:2] == ["->"] and ident in line.split())


def wake_ups(pid):
    """The times the process went back to sleep: its voluntary context switches."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def tag_lines(data):
    """The message lines after the body that the insertions appended, each without CR LF."""
    assert data.endswith(b"\r\n"), data[-80:]
    return data[:-2].split(b"\r\n")


class HeldLock:
    """A lock of the test on a whole file, F_RDLCK or F_WRLCK: a lock of its open file
    description, so that the test may open and close the file meanwhile (closing any descriptor
    of a file would release a lock of the process)."""

    def __init__(self, path, kind):
        self.fd = os.open(path, os.O_RDWR)
        fcntl.fcntl(self.fd, fcntl.F_OFD_SETLK, struct.pack("hhqqi", kind, os.SEEK_SET, 0, 0, 0))

    def release(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None


class SharingCase(ScratchCase):
    def hold(self, path, kind):
        """Takes a lock on the whole file as another program would, until the test releases it."""
        lock = HeldLock(path, kind)
        self.addCleanup(lock.release)
        return lock

    def assertReport(self, status, stdout, code):
        self.assertEqual(status, code, stdout)
        self.assertRegex(stdout.decode("latin-1"), REPORT.format(code))


@linux_only("Linux users and their file modes")
@unittest.skipUnless(shutil.which("setpriv"), "setpriv (util-linux) runs the program as nobody")
@unittest.skipUnless(os.geteuid() == 0, "only root can run the program as another user")
class OtherUsersFiles(SharingCase):
    """Root's files, mode 644, used by nobody: readable files of another user that their owner
    may write are no read-only files in the DOS view, and a write to them fails with 5. Files
    without the owner-write bit stay read-only."""

    def setUp(self):
        self.s = self.scratch(tags=("Hello @F",))
        s = self.s
        os.chmod(s.root, 0o755)
        os.chmod(s.path("MORBEL.TAG"), 0o644)
        s.write("SRC.TXT", crlf("Root's one", "Root's two"))
        os.chmod(s.path("SRC.TXT"), 0o644)
        # nobody works in WORK, a directory of its own, with root's msginf in it.
        self.nobody = pwd.getpwnam("nobody")
        os.makedirs(s.path("WORK"))
        s.write("WORK/MSGTMP", crlf("body"))
        s.write("WORK/msginf", crlf("BBS", "ann lee"))
        os.chown(s.path("WORK"), self.nobody.pw_uid, self.nobody.pw_gid)
        os.chown(s.path("WORK/MSGTMP"), self.nobody.pw_uid, self.nobody.pw_gid)
        # A copy of the binary that nobody may run wherever the build lies.
        bin_dir = tempfile.mkdtemp(prefix="morbel-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        os.chmod(bin_dir, 0o755)
        self.binary = os.path.join(bin_dir, "morbel")
        shutil.copy(BINARY, self.binary)
        os.chmod(self.binary, 0o755)

    def run_as_nobody(self, *args, keys=b""):
        group = "nogroup"
        try:
            grp.getgrnam(group)
        except KeyError:
            group = grp.getgrgid(self.nobody.pw_gid).gr_name
        env = dict(self.s.env, PATH="C:\\")
        proc = subprocess.run(
            [shutil.which("setpriv"), "--reuid=nobody", f"--regid={group}", "--clear-groups", self.binary, *args],
            input=keys, capture_output=True, cwd=self.s.path("WORK"), env=env,
            start_new_session=True, timeout=WAIT)
        return proc.returncode, proc.stdout, proc.stderr.decode("utf-8", "replace")

    def test_a_shared_tag_file_serves_insertions_and_exports(self):
        status, stdout, screen = self.run_as_nobody()
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(self.s.read("WORK/MSGTMP"), crlf("body", "MorBEL 1.30 - Hello Ann"))
        status, stdout, screen = self.run_as_nobody("/C", "OUT.TXT")
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(self.s.read("WORK/OUT.TXT"), lf("Hello @F"))
        self.assertEqual(self.s.read("MORBEL.TAG"), record("Hello @F"))

    def test_an_import_into_it_says_so_before_it_asks_and_changes_nothing(self):
        # /T, /U and /D ended with runtime error 5 instead.
        self.s.write("WORK/TAKE.MSG", lf("body", "... Taken", "---"))
        commands = [("/A", "C:\\SRC.TXT"), ("/T", "TAKE.MSG"), ("/U",), ("/D", "1")]
        for args in commands:
            with self.subTest(args=args):
                status, stdout, screen = self.run_as_nobody(*args, keys=b"A")
                self.assertEqual((status, stdout), (77, b""), screen)
                self.assertIn("You may not change the shared tag file C:\\MORBEL.TAG.\a\n"
                              "Import into one of your own: see \"Your own tag database\" in the "
                              "manual.\n", screen)
                self.assertNotIn("Append or Overwrite", screen)
                self.assertEqual(self.s.read("MORBEL.TAG"), record("Hello @F"))

    def test_a_readable_source_is_imported_into_a_tag_file_of_ones_own(self):
        self.s.write("WORK/MORBEL.TAG", record("Mine"))
        os.chown(self.s.path("WORK/MORBEL.TAG"), self.nobody.pw_uid, self.nobody.pw_gid)
        status, stdout, screen = self.run_as_nobody("/A", "C:\\SRC.TXT", keys=b"A")
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(self.s.read("WORK/MORBEL.TAG"),
                         record("Mine") + record("Root's one") + record("Root's two"))

    def test_message_file_of_another_user_fails_with_5_at_the_write(self):
        os.chown(self.s.path("WORK/MSGTMP"), 0, 0)
        os.chmod(self.s.path("WORK/MSGTMP"), 0o644)
        status, stdout, screen = self.run_as_nobody()
        self.assertReport(status, stdout, 5)
        self.assertIn("Adding a tagline to C:\\WORK\\MSGTMP file", screen)
        self.assertEqual(self.s.read("WORK/MSGTMP"), crlf("body"))

    def test_without_the_owner_write_bit_files_stay_read_only(self):
        # Read-only for everyone: it still serves a run that only reads it; an import is refused.
        os.chmod(self.s.path("MORBEL.TAG"), 0o444)
        status, stdout, screen = self.run_as_nobody("/A", "C:\\SRC.TXT", keys=b"A")
        self.assertReport(status, stdout, 5)
        self.assertEqual(self.s.read("MORBEL.TAG"), record("Hello @F"))
        status, stdout, screen = self.run_as_nobody()
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(self.s.read("WORK/MSGTMP"), crlf("body", "MorBEL 1.30 - Hello Ann"))


@linux_only("the data directories of Linux (Windows has %APPDATA%\\morbel and the program's folder)")
class DataDirectories(SharingCase):
    """After the current directory and PATH, the tag file is looked for in $XDG_DATA_HOME/morbel
    (~/.local/share/morbel by default), then in the morbel directory of each $XDG_DATA_DIRS
    entry."""

    PLACES = {
        "current": "WORK",
        "path": "BIN",
        "home": "HOME/.local/share/morbel",
        "data home": "DATA/morbel",
        "first system": "SYS1/morbel",
        "second system": "SYS2/morbel",
    }

    def test_search_order(self):
        cases = [
            # (places holding a tag file, XDG_DATA_HOME set, place whose tag file is used)
            (list(self.PLACES), True, "current"),
            (["path", "home", "data home", "first system"], True, "path"),
            (["home", "data home", "first system"], True, "data home"),
            (["home", "first system"], False, "home"),
            (["home", "first system"], True, "first system"),
            (["second system"], False, "second system"),
            ([], False, None),
        ]
        for places, data_home, used in cases:
            with self.subTest(places=places, data_home=data_home):
                s = self.scratch(tags=None, cwd="WORK")
                for name, directory in self.PLACES.items():
                    os.makedirs(s.path(directory), exist_ok=True)
                    if name in places:
                        s.write(directory + "/MORBEL.TAG", record(name))
                s.write("WORK/MSGTMP", b"")
                env = {"HOME": s.path("HOME"), "PATH": s.path("BIN"),
                       "XDG_DATA_DIRS": s.path("SYS1") + ":" + s.path("SYS2")}
                if data_home:
                    env["XDG_DATA_HOME"] = s.path("DATA")
                result = s.run(env=env)
                self.assertEqual((result.status, result.stdout), (0 if used else 2, b""), result)
                if used is None:
                    self.assertEqual(result.lines[:2], ["", "Path or file not found: MORBEL.TAG\a"])
                    self.assertEqual(s.read("WORK/MSGTMP"), b"")
                else:
                    self.assertEqual(s.read("WORK/MSGTMP"), lf("MorBEL 1.30 - " + used))

    def test_the_first_import_makes_a_tag_file_of_ones_own(self):
        # No tag file anywhere: the import makes it, with its directories, in this user's data
        # directory, and names it in its question. Every other run stays not found.
        for data_home, made, shown in [
                (None, "home/ann/.local/share/morbel", "C:\\HOME\\ANN\\LOCAL~1\\SHARE\\MORBEL"),
                ("data", "data/morbel", "C:\\DATA\\MORBEL")]:
            with self.subTest(data_home=data_home):
                s = self.scratch(tags=None, cwd="MAIL")
                s.write("MAIL/mine.txt", crlf("My very own tagline"))
                env = {"HOME": s.path("home/ann"), "XDG_DATA_DIRS": s.path("usr/share")}
                if data_home:
                    env["XDG_DATA_HOME"] = s.path(data_home)
                result = s.run("/C", "out.txt", env=env)
                self.assertEqual((result.status, result.lines), (2, ["", "Path or file not found: MORBEL.TAG\a", ""]))
                self.assertFalse(s.exists(made))
                result = s.run("/A", "mine.txt", keys=b"A", env=env)
                self.assertEqual(result.status, 0, result)
                self.assertIn(f"Append or Overwrite {shown}\\MORBEL.TAG file (A/o)? A", result.lines)
                self.assertEqual(s.read(made + "/MORBEL.TAG"), record("My very own tagline"))
                self.assertEqual(os.stat(s.path(made)).st_mode & 0o777, 0o700)
                result = s.run("/C", "out.txt", env=env)
                self.assertEqual(result.status, 0, result)
                self.assertEqual(s.read("MAIL/out.txt"), lf("My very own tagline"))

    def test_a_first_import_ended_at_its_question_makes_no_directory(self):
        # The run ends at "Append or Overwrite" (no key left, or the interrupt key typed on a
        # terminal): the data directory and the directories on its way are made only once the
        # import goes on.
        def without_keys(s, env):
            result = s.run("/A", "mine.txt", env=env)
            return result.status, result.lines

        def interrupted(s, env):
            with s.terminal("/A", "mine.txt", env=env) as t:
                t.wait_for("file (A/o)? ")
                os.write(t.master, b"\x03")
                return t.wait_exit(), t.lines

        for end in (without_keys, interrupted):
            for data_home, first in [(None, "home"), ("data", "data")]:
                with self.subTest(end=end.__name__, data_home=data_home):
                    s = self.scratch(tags=None, cwd="MAIL")
                    s.write("MAIL/mine.txt", crlf("My very own tagline"))
                    env = {"HOME": s.path("home/ann"), "XDG_DATA_DIRS": s.path("usr/share")}
                    if data_home:
                        env["XDG_DATA_HOME"] = s.path(data_home + "/ann")
                    status, lines = end(s, env)
                    self.assertEqual(status, 255, lines)
                    self.assertTrue(any(line.rstrip().endswith("file (A/o)? ^C") for line in lines), lines)
                    self.assertFalse(s.exists(first))

    def test_a_first_import_whose_directory_cannot_be_made_asks_nothing(self):
        s = self.scratch(tags=None, cwd="MAIL")
        s.write("MAIL/mine.txt", crlf("My very own tagline"))
        s.write("home/ann/.local", b"a file where a directory is to be made")
        env = {"HOME": s.path("home/ann"), "XDG_DATA_DIRS": s.path("usr/share")}
        result = s.run("/A", "mine.txt", keys=b"A", env=env)
        self.assertEqual((result.status, result.lines), (2, ["", "Path or file not found: MORBEL.TAG\a", ""]))

    def test_your_own_database_in_two_commands(self):
        """The README's recipe, with the sample tag file installed in a system data directory."""
        s = self.scratch(tags=None, cwd="MAIL")
        os.makedirs(s.path("usr/share/morbel"))
        shutil.copy(os.path.join(os.path.dirname(__file__), "../../examples/MORBEL.TAG"),
                    s.path("usr/share/morbel/MORBEL.TAG"))
        sample = s.read("usr/share/morbel/MORBEL.TAG")
        s.write("MAIL/mine.txt", crlf("My very own tagline"))
        env = {"HOME": s.path("home/ann"), "XDG_DATA_DIRS": s.path("usr/share")}
        # Before: the installed sample serves, and /A would write into it (no key: the run ends
        # at the prompt).
        result = s.run("/A", "mine.txt", env=env)
        self.assertIn("Append or Overwrite C:\\USR\\SHARE\\MORBEL\\MORBEL.TAG file (A/o)? ^C",
                      result.lines)
        # The two commands: the directory, and a copy of the sample in it.
        os.makedirs(s.path("home/ann/.local/share/morbel"))
        shutil.copy(s.path("usr/share/morbel/MORBEL.TAG"), s.path("home/ann/.local/share/morbel"))
        result = s.run("/A", "mine.txt", keys=b"A", env=env)
        self.assertEqual(result.status, 0, result)
        self.assertIn("Append or Overwrite C:\\HOME\\ANN\\LOCAL~1\\SHARE\\MORBEL\\MORBEL.TAG "
                      "file (A/o)? A", result.lines)
        self.assertEqual(s.read("home/ann/.local/share/morbel/MORBEL.TAG"),
                         sample + record("My very own tagline"))
        self.assertEqual(s.read("usr/share/morbel/MORBEL.TAG"), sample)


class Concurrent(SharingCase):
    """Runs at the same time lose nothing: an import holds the tag file alone, insertions and
    exports share it, an insertion holds the message file alone while it appends."""

    @staticmethod
    def start(s):
        """An insertion without a terminal and without keys."""
        return subprocess.Popen(command([BINARY]), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                cwd=s.path(s.cwd), env=s.environment(), start_new_session=True)

    @staticmethod
    def finish(runs):
        statuses = []
        for run in runs:
            out, _ = run.communicate(timeout=WAIT)
            statuses.append((run.returncode, out))
        return statuses

    def test_two_imports_of_100000_lines_at_once(self):
        s = self.scratch(tags=("first",))
        sources = {}
        for name in ("a", "b"):
            sources[name] = [f"{name}{i:06d}" for i in range(100000)]
            s.write(f"{name.upper()}.TXT", crlf(*sources[name]))
        # Both wait at their prompts, then are let go together.
        runs = [self.session(s, "/A", f"{name.upper()}.TXT") for name in sources]
        for run in runs:
            run.wait_for("(A/o)? ")
        for run in runs:
            run.send(b"A")
        for run in runs:
            self.assertEqual(run.wait_exit(), 0, run.screen)
        tag = s.read("MORBEL.TAG")
        self.assertEqual(len(tag), 64 * 200001)
        got = [tag[i:i + 64].rstrip(b" ").decode() for i in range(0, len(tag), 64)]
        self.assertEqual(got[0], "first")
        for name, lines in sources.items():
            self.assertEqual([line for line in got if line[0] == name], lines, name)

    def test_an_insertion_waits_for_the_import_that_holds_the_tag_file(self):
        # The import takes its lines from CON, typed on its standard input: it holds the tag
        # file, emptied and being filled, while it waits for the next line. An insertion started
        # then waits, says so, and draws from the new records once the import has ended. (Two
        # processes of MORBEL.EXE under Wine, or of the Linux program, on one tag file.)
        s = self.scratch(tags=("Old tagline",))
        s.write("MSGTMP", crlf("body"))
        importer = self.session(s, "/A", "CON")
        importer.wait_for("(A/o)? ")
        importer.send(b"O" + crlf("New tagline"))
        # The record is written before the import waits for the next line.
        wait_until(lambda: s.read("MORBEL.TAG") == record("New tagline"), "the first record")
        insertion = self.session(s)
        insertion.wait_for("Waiting for C:\\MORBEL.TAG, which another program holds")
        self.assertEqual(s.read("MSGTMP"), crlf("body"))
        self.assertEqual(importer.wait_exit(), 0, importer.screen)  # the end of its keys
        self.assertEqual(insertion.wait_exit(), 0, insertion.screen)
        self.assertEqual(s.read("MORBEL.TAG"), record("New tagline"))
        self.assertEqual(s.read("MSGTMP"), crlf("body", "MorBEL 1.30 - New tagline"))

    @linux_only("runs queued for a lock, as /proc/locks shows them")
    def test_200_insertions_at_once(self):
        tags = [f"Tagline number {i}" for i in range(7)]
        s = self.scratch(tags=tags)
        s.write("MSGTMP", crlf("body"))
        # The test holds the message file while the runs start, so that all 200 wait for it,
        # and then lets them all go at once.
        held = self.hold(s.path("MSGTMP"), fcntl.F_WRLCK)
        runs = [self.start(s) for _ in range(200)]
        self.addCleanup(lambda: [run.kill() for run in runs if run.poll() is None])
        wait_until(lambda: lock_waiters(s.path("MSGTMP")) == 200, "200 runs waiting for MSGTMP")
        held.release()
        self.assertEqual(self.finish(runs), [(0, b"")] * 200)
        lines = tag_lines(s.read("MSGTMP"))
        self.assertEqual(lines[0], b"body")
        self.assertEqual(len(lines), 201)
        allowed = {PREFIX + t.encode() for t in tags}
        self.assertEqual([line for line in lines[1:] if line not in allowed], [])

    @linux_only("a FIFO in the file system, and runs queued for a lock")
    def test_insertions_during_an_overwrite_import_read_old_records_or_wait_for_new(self):
        old = [f"Old tagline {i}" for i in range(5)]
        new = [f"New tagline {i:02d}" for i in range(16)]  # 16 bytes a line with CR LF
        s = self.scratch(tags=old)
        s.write("MSGTMP", crlf("body"))
        fifo = HeldFifo(s.path("SRC.TXT"))
        self.addCleanup(fifo.close)
        importer = self.session(s, "/A", "SRC.TXT")
        importer.wait_for("(A/o)? ")
        # Before the import takes the tag file, insertions read its old records.
        self.assertEqual(self.finish([self.start(s) for _ in range(5)]), [(0, b"")] * 5)
        importer.send(b"O")
        # The import reads its source 128 bytes at a time: 8 lines, then it waits for more.
        fifo.feed(crlf(*new)[:128])
        wait_blocked(importer.pid, "pipe_read")  # the tag file is locked, emptied, being filled
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(t) for t in new[:8]))
        # While it holds the tag file, insertions wait, and append nothing.
        runs = [self.start(s) for _ in range(20)]
        self.addCleanup(lambda: [run.kill() for run in runs if run.poll() is None])
        wait_until(lambda: lock_waiters(s.path("MORBEL.TAG")) == 20, "20 runs waiting for MORBEL.TAG")
        self.assertEqual(len(tag_lines(s.read("MSGTMP"))), 6)
        fifo.write(crlf(*new)[128:])
        fifo.close()
        self.assertEqual(importer.wait_exit(), 0, importer.screen)
        self.assertEqual(self.finish(runs), [(0, b"")] * 20)
        self.assertEqual(s.read("MORBEL.TAG"), b"".join(record(t) for t in new))
        lines = tag_lines(s.read("MSGTMP"))
        self.assertEqual(len(lines), 26)
        old_lines = {PREFIX + t.encode() for t in old}
        new_lines = {PREFIX + t.encode() for t in new}
        self.assertEqual([line for line in lines[1:6] if line not in old_lines], [])
        self.assertEqual([line for line in lines[6:] if line not in new_lines], [])


class Waits(SharingCase):
    """A run that must wait for a lock waits (the timer that lets a break through does not end
    the wait), goes on when the lock is released, and ends with ^C and status 255 when Ctrl-C
    comes while it waits."""

    CASES = [
        # (arguments, keys, the file the test holds, how, the file the run then changes)
        ([], b"", "MORBEL.TAG", fcntl.F_WRLCK, "MSGTMP"),
        ([], b"", "MSGTMP", fcntl.F_WRLCK, "MSGTMP"),
        (["/C", "OUT.TXT"], b"y", "MORBEL.TAG", fcntl.F_WRLCK, "OUT.TXT"),
        (["/A", "SRC.TXT"], b"O", "MORBEL.TAG", fcntl.F_RDLCK, "MORBEL.TAG"),
    ]

    def waiting_run(self, args, keys, held_file, how):
        s = self.scratch()
        for name, data in (("MSGTMP", crlf("body")), ("SRC.TXT", crlf("New")), ("OUT.TXT", b"old")):
            s.write(name, data)
        before = {name: s.read(name) for name in ("MORBEL.TAG", "MSGTMP", "SRC.TXT", "OUT.TXT")}
        held = self.hold(s.path(held_file), how)
        run = self.session(s, *args)
        if keys:
            run.wait_for("? ")
            run.send(keys)
        if WINDOWS:
            # Windows' locks are tried again and again, not queued: the run says that it waits.
            run.wait_for("Waiting for ")
            self.assertIsNone(run.process.poll())
            return s, run, held, before
        wait_until(lambda: lock_waiters(s.path(held_file)) == 1, "the run to wait for " + held_file)
        # Woken by its timer twice, and still waiting (each tick takes the request out of the
        # queue for a moment, so the queue is looked at again until it is back).
        woken = wake_ups(run.pid)
        wait_until(lambda: wake_ups(run.pid) >= woken + 2, "the wait's timer")
        self.assertIsNone(run.process.poll())
        wait_until(lambda: lock_waiters(s.path(held_file)) == 1, "the run to wait again")
        return s, run, held, before

    def test_a_run_waits_and_then_goes_on(self):
        for args, keys, held_file, how, changed in self.CASES:
            with self.subTest(args=args, held=held_file):
                s, run, held, before = self.waiting_run(args, keys, held_file, how)
                self.assertEqual({n: s.read(n) for n in before}, before)
                held.release()
                self.assertEqual(run.wait_exit(), 0, run.screen)
                self.assertEqual(run.stdout, b"")
                for name, data in before.items():
                    if name == changed:
                        self.assertNotEqual(s.read(name), data, name)
                    else:
                        self.assertEqual(s.read(name), data, name)

    def test_ctrl_c_breaks_the_wait(self):
        for args, keys, held_file, how, _ in self.CASES:
            with self.subTest(args=args, held=held_file):
                s, run, held, before = self.waiting_run(args, keys, held_file, how)
                run.signal(signal.SIGINT)
                self.assertEqual(run.wait_exit(close_keys=False), 255, run.screen)
                self.assertEqual(run.stdout, b"")
                self.assertEqual(run.lines[-2:], ["^C", ""])
                self.assertEqual({n: s.read(n) for n in before}, before)


if __name__ == "__main__":
    unittest.main()
