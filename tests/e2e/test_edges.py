"""Files at the edges of a multi-user host, through the real binary: a target that appears while
the export waits for the tag file, a tag file on a read-only mount, writes to a device that
fail, a FIFO or socket as the message file, a lock holder that never lets go.

The export is held at its lock wait by a lock the test holds on the tag file; the test plants
what it plants while /proc/locks shows the run waiting, then lets it go. The lock holder that
never lets go is an import held in a read of its FIFO source and stopped (SIGSTOP).
"""
import fcntl
import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import unittest

from faultkit import WAIT, HeldFifo, wait_blocked, wait_until
from program import WINDOWS, Plain
from scratch import BINARY, ScratchCase, crlf, lf, linux_only, record
from test_sharing import HeldLock, lock_waiters

REPORT = r"^Runtime error {:03d} at [0-9A-F]{{4}}:[0-9A-F]{{4}}\.\r\n$"
ANY_REPORT = r"^Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$"


class EdgeCase(ScratchCase):
    def hold(self, path, kind):
        lock = HeldLock(path, kind)
        self.addCleanup(lock.release)
        return lock

    def binary_for_everyone(self):
        """A copy of the binary that any user may run, wherever the build lies."""
        bin_dir = tempfile.mkdtemp(prefix="morbel-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        os.chmod(bin_dir, 0o755)
        binary = os.path.join(bin_dir, "morbel")
        shutil.copy(BINARY, binary)
        os.chmod(binary, 0o755)
        return binary


def as_user(name):
    """The setpriv prefix that runs a program as the user name, in the user's group only."""
    user = pwd.getpwnam(name)
    return [shutil.which("setpriv"), f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
            "--clear-groups"]


class TargetAppearsDuringTheWait(EdgeCase):
    """The export found no target, and something appeared at its name while it waited for the
    tag file: it is asked about as an existing target, never emptied through a link unasked."""

    def export_held_at_the_lock(self, s, prefix, directory):
        held = self.hold(s.path("MORBEL.TAG"), fcntl.F_WRLCK)
        run = Plain(prefix + ["/C", "OUT.TXT"], s.environment({"PATH": "C:\\"}), s.path(directory),
                    shown=s.from_host)
        self.addCleanup(run.close)
        if WINDOWS:
            run.wait_for("Waiting for ")  # Windows' locks are tried again and again, not queued
        else:
            wait_until(lambda: lock_waiters(s.path("MORBEL.TAG")) == 1, "the export to wait")
        return held, run

    @linux_only("symbolic links and Linux users")
    def test_a_link_planted_meanwhile_is_asked_about(self):
        # (who runs the export, who plants the link, in a sticky directory or not)
        cases = [("root", "root", False)]
        if shutil.which("setpriv") and os.geteuid() == 0:
            cases.append(("nobody", "daemon", True))
        for runner, planter, sticky in cases:
            for answer in (b"n", b"y"):
                if sticky and answer == b"y":
                    continue  # the kernel may refuse another user's link there: no fixed outcome
                with self.subTest(runner=runner, planter=planter, answer=answer):
                    s = self.scratch(tags=("one", "two"))
                    os.chmod(s.root, 0o755)
                    os.chmod(s.path("MORBEL.TAG"), 0o644)
                    work = s.path("SHARED")
                    os.makedirs(work)
                    os.chmod(work, 0o1777 if sticky else 0o755)
                    victim = s.write("SHARED/victim", "the victim's own words\n")
                    user = pwd.getpwnam(runner)
                    os.chown(victim, user.pw_uid, user.pw_gid)
                    prefix = as_user(runner) + [self.binary_for_everyone()] if runner != "root" \
                        else [BINARY]
                    held, run = self.export_held_at_the_lock(s, prefix, "SHARED")
                    link = os.path.join(work, "OUT.TXT")
                    os.symlink("victim", link)
                    planted_by = pwd.getpwnam(planter)
                    os.lchown(link, planted_by.pw_uid, planted_by.pw_gid)
                    held.release()
                    run.wait_for("C:\\SHARED\\OUT.TXT already exist. Overwrite (y/n)? \a")
                    run.send(answer)
                    self.assertEqual(run.wait_exit(), 0, run.screen)
                    self.assertTrue(os.path.islink(link))
                    with open(victim, "rb") as f:
                        written = f.read()
                    if answer == b"n":
                        self.assertEqual(written, b"the victim's own words\n")
                        self.assertNotIn("Creating", run.screen)
                    else:
                        self.assertEqual(written, lf("one", "two"))

    def test_a_file_made_meanwhile_is_asked_about_and_kept_on_no(self):
        s = self.scratch(tags=("one",))
        held, run = self.export_held_at_the_lock(s, [BINARY], "")
        s.write("OUT.TXT", b"theirs")
        held.release()
        run.wait_for("C:\\OUT.TXT already exist. Overwrite (y/n)? ")
        run.send(b"n")
        self.assertEqual(run.wait_exit(), 0, run.screen)
        self.assertEqual(s.read("OUT.TXT"), b"theirs")


@linux_only("a read-only bind mount in a Linux mount namespace")
@unittest.skipUnless(shutil.which("unshare") and shutil.which("mount"),
                     "unshare and mount (util-linux) make the read-only mount")
class ReadOnlyMount(EdgeCase):
    """The tag file on a read-only bind mount (in a mount namespace of the test's own): runs that
    only read it are served; an import is refused before anything changes."""

    def run_with_read_only_data(self, s, *args, keys=b""):
        data = s.path("DATA")
        script = '"$1" --bind -o ro "$2" "$2" && shift 2 && exec "$@"'
        proc = subprocess.run(
            [shutil.which("unshare"), "-rm", "/bin/sh", "-c", script, "sh", shutil.which("mount"),
             data, BINARY, *args], input=keys, capture_output=True, cwd=s.path("WORK"), env=dict(s.env, PATH="C:\\DATA"),
            start_new_session=True, timeout=WAIT)
        if b"mount" in proc.stderr and proc.returncode != 0 and b"Runtime" not in proc.stdout:
            self.skipTest("no mount namespace here: " + proc.stderr.decode(errors="replace"))
        return proc.returncode, proc.stdout, proc.stderr.decode("utf-8", "replace")

    def test_insertion_and_export_are_served_and_an_import_is_refused(self):
        s = self.scratch(tags=None, cwd="WORK")
        s.write("DATA/MORBEL.TAG", record("Read only @F") + record("Read only @F"))
        s.write("WORK/MSGTMP", crlf("body"))
        s.write("WORK/msginf", crlf("BBS", "ann lee"))
        s.write("WORK/SRC.TXT", crlf("New"))
        tags = s.read("DATA/MORBEL.TAG")

        status, stdout, screen = self.run_with_read_only_data(s)
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(s.read("WORK/MSGTMP"), crlf("body", "MorBEL 1.30 - Read only Ann"))

        status, stdout, screen = self.run_with_read_only_data(s, "/C", "OUT.TXT")
        self.assertEqual((status, stdout), (0, b""), screen)
        self.assertEqual(s.read("WORK/OUT.TXT"), lf("Read only @F", "Read only @F"))

        for key in (b"A", b"O"):
            with self.subTest(key=key):
                status, stdout, screen = self.run_with_read_only_data(s, "/A", "SRC.TXT", keys=key)
                self.assertIn(status, (5, 150), screen)
                self.assertRegex(stdout.decode("latin-1"), REPORT.format(status))
                self.assertNotIn("Reading", screen)
                self.assertEqual(s.read("DATA/MORBEL.TAG"), tags)


@linux_only("/dev/full, a Linux device")
@unittest.skipUnless(os.path.exists("/dev/full"), "/dev/full is the device whose writes fail")
class FailedDeviceWrites(EdgeCase):
    """A write to a device that fails ends the run with the failure report and its code, as on a
    disk file; it is never reported as done."""

    def test_export_and_insertion_to_dev_full(self):
        s = self.scratch(tags=("one", "two", "three"))
        s.write("msginf", crlf("BBS", "ann lee"))
        for args, keys in ((["/C", "/dev/full"], b"y"), (["/F", "/dev/full"], b"")):
            with self.subTest(args=args):
                result = s.run(*args, keys=keys)
                self.assertNotEqual(result.status, 0, result)
                self.assertRegex(result.stdout.decode("latin-1"), ANY_REPORT)
                self.assertNotIn("taglines processed", result.screen)


@linux_only("FIFOs, sockets and /dev/stdout of the Linux file system")
class MessageFileKinds(EdgeCase):
    """The message file must be a file (or a device the user names, such as /dev/stdout): a FIFO
    or a socket in the file system is refused with report 5 before anything is written."""

    def test_fifo_and_socket_are_refused(self):
        s = self.scratch(tags=("one",))
        s.write("msginf", crlf("BBS", "ann lee"))
        os.mkfifo(s.path("M2"))
        listener = socket.socket(socket.AF_UNIX)
        self.addCleanup(listener.close)
        listener.bind(s.path("S2"))
        for name in ("M2", "S2"):
            with self.subTest(name=name):
                result = s.run("/F", name)
                self.assertEqual(result.status, 5, result)
                self.assertRegex(result.stdout.decode("latin-1"), REPORT.format(5))
        # Nothing went into the FIFO: a reader finds it empty.
        fd = os.open(s.path("M2"), os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, fd)
        self.assertEqual(os.read(fd, 100), b"")

    def test_standard_output_named_as_a_device(self):
        s = self.scratch(tags=("one",))
        result = s.run("/F", "/dev/stdout")
        self.assertEqual(result.status, 0, result)
        self.assertEqual(result.stdout, lf("MorBEL 1.30 - one"))


@linux_only("a FIFO as the import's source (Wine opens none)")
class StoppedLockHolder(EdgeCase):
    """An import that holds the tag file is stopped: a run that waits for it says so after a
    second, naming the file and Ctrl-C; MORBEL_WAIT ends the wait with report 33 and nothing
    changed; without it the run waits on until Ctrl-C."""

    LINE = "Waiting for C:\\MORBEL.TAG, which another program holds (Ctrl-C gives up)"

    def stopped_import(self, s):
        source = HeldFifo(s.path("SRC.TXT"))
        self.addCleanup(source.close)
        importer = self.session(s, "/A", "SRC.TXT")
        importer.wait_for("(A/o)? ")
        importer.send(b"A")
        source.write(b"held\r\n")
        wait_blocked(importer.pid, "pipe_read")  # the tag file locked, the source waited for
        importer.signal(signal.SIGSTOP)
        self.addCleanup(lambda: importer.signal(signal.SIGCONT))
        return importer

    def test_a_bounded_and_an_endless_wait(self):
        s = self.scratch(tags=("one",))
        s.write("MSGTMP", crlf("body"))
        s.write("msginf", crlf("BBS", "ann lee"))
        self.stopped_import(s)
        tags = s.read("MORBEL.TAG")
        for args in ([], ["/C", "OUT.TXT"]):
            with self.subTest(args=args, wait="2"):
                run = self.session(s, *args, env={"MORBEL_WAIT": "2"})
                run.wait_for(self.LINE)
                self.assertEqual(run.wait_exit(close_keys=False), 33, run.screen)
                self.assertRegex(run.stdout.decode("latin-1"), REPORT.format(33))
                self.assertEqual(s.read("MSGTMP"), crlf("body"))
                self.assertFalse(s.exists("OUT.TXT"))
        with self.subTest(wait="none"):
            run = self.session(s)
            run.wait_for(self.LINE)
            wait_until(lambda: lock_waiters(s.path("MORBEL.TAG")) == 1, "the run to wait on")
            self.assertIsNone(run.process.poll())
            run.signal(signal.SIGINT)
            self.assertEqual(run.wait_exit(close_keys=False), 255, run.screen)
            self.assertEqual(run.lines[-2:], ["^C", ""])
        self.assertEqual(s.read("MORBEL.TAG"), tags)
        self.assertEqual(s.read("MSGTMP"), crlf("body"))


if __name__ == "__main__":
    unittest.main()
