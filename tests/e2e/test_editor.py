"""The editor recipes of the README and the manual page, followed as written.

A mail program runs an editor setting through the shell, and a user runs a shell function; both
end in morbel on the message file's host path. The message file has a long host name in a
directory of its own, outside the current directory; C: is the host root (no MORBEL_DRIVE_
variable) and MORBEL.TAG is found along a host PATH.
"""
import os
import secrets
import shutil
import unittest

from program import BINARY, run_plain
from scratch import linux_only, record

# The recipes, character for character as documented.
MUTT_EDITOR = """vim %s && PATH="$HOME/.local/share/morbel:$PATH" morbel /F %s /B"""
SHELL_FUNCTION = """mail_edit() {
    ${EDITOR:-vi} "$1" &&
        PATH="$HOME/.local/share/morbel:$PATH" morbel /F "$(realpath -- "$1")" /B
}"""
EDITOR_COMMAND = """sh -c 'vim "$1" && PATH="$HOME/.local/share/morbel:$PATH" morbel /F "$(realpath -- "$1")" /B' sh"""

TAGLINE = "Modems never sleep, they only wait for carrier."
QUOTED = b"> Which modem should I buy?\n"
TYPED = b"Any that speaks V.34.\n-- \nAnn\n"
# What vim stands for here: the user's text typed at the end of the message.
FAKE_VIM = "#!/bin/sh\nprintf '%s' '" + TYPED.decode() + "' >> \"$1\"\n"


def mutt_command(setting, path):
    """The command line a mail program of the mutt family hands to sh -c: each %s replaced by
    the file name in single quotes (a quote inside written '\\''), or the name appended."""
    quoted = "'" + path.replace("'", "'\\''") + "'"
    return setting.replace("%s", quoted) if "%s" in setting else setting + " " + quoted


def unique_short_directory(parent):
    while True:
        path = os.path.join(parent, "ED" + secrets.token_hex(3).upper())
        try:
            os.mkdir(path, 0o700)
            return path
        except FileExistsError:
            pass


@linux_only("the recipes of the Linux manual: a Linux shell, mail program and PATH")
class EditorRecipes(unittest.TestCase):
    def setUp(self):
        # Mail programs write their drafts to /tmp; its short DOS form keeps every path below
        # the 79 characters that a DOS path can hold. The directory gets a valid 8.3 name of its
        # own: a short alias would be numbered among the other entries of /tmp, which change
        # while tests run side by side.
        self.root = unique_short_directory("/tmp")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.home = self.dir("home")
        self.bin = self.dir("bin")
        os.symlink(os.path.abspath(BINARY), os.path.join(self.bin, "morbel"))
        vim = os.path.join(self.bin, "vim")
        with open(vim, "w") as f:
            f.write(FAKE_VIM)
        os.chmod(vim, 0o755)
        tags = self.dir("home/.local/share/morbel")
        with open(os.path.join(tags, "MORBEL.TAG"), "wb") as f:
            f.write(record(TAGLINE))
        self.env = {"HOME": self.home, "PATH": self.bin + ":/usr/bin:/bin", "EDITOR": "vim",
                    "LANG": "C.UTF-8"}

    def dir(self, relative):
        path = os.path.join(self.root, relative)
        os.makedirs(path, exist_ok=True)
        return path

    def draft(self, name):
        directory = self.dir("Mail Drafts")
        path = os.path.join(directory, name)
        with open(path, "wb") as f:
            f.write(QUOTED)
        return directory, path

    def test_recipes_append_an_empty_line_and_the_tagline(self):
        name = "Re: Your question about modems (2).txt"
        function = SHELL_FUNCTION + '\nmail_edit "$1"'
        cases = [
            # (recipe, file name, command line for the file's host path, run in the draft's
            # directory rather than at home)
            ("mutt editor", name, lambda path: ["/bin/sh", "-c", mutt_command(MUTT_EDITOR, path)], False),
            ("mutt editor, a quote in the name", "Ann's reply.TXT",
             lambda path: ["/bin/sh", "-c", mutt_command(MUTT_EDITOR, path)], False),
            ("editor command, name appended", name,
             lambda path: ["/bin/sh", "-c", mutt_command(EDITOR_COMMAND, path)], False),
            ("shell function, host path", name, lambda path: ["/bin/sh", "-c", function, "sh", path], False),
            ("shell function, relative name", name,
             lambda path: ["/bin/sh", "-c", function, "sh", os.path.basename(path)], True),
        ]
        for label, file_name, command, in_drafts in cases:
            with self.subTest(label):
                directory, path = self.draft(file_name)
                run = run_plain(command(path), self.env, directory if in_drafts else self.home,
                                timeout=60)
                self.assertEqual(run.status, 0, (run.stdout, run.screen))
                self.assertEqual(run.stdout, b"")
                self.assertRegex(run.screen_bytes.decode("latin-1"),
                                 r"Adding a tagline to C:\\TMP\\[^\\]+\\MAILDR~1\\[^\\]+~1\.TXT file")
                with open(path, "rb") as f:
                    # The editor's LF lines go on in LF.
                    self.assertEqual(f.read(), QUOTED + TYPED + b"\nMorBEL 1.30 - " + TAGLINE.encode() + b"\n")
                self.assertEqual(os.listdir(directory), [file_name])
                os.remove(path)


if __name__ == "__main__":
    unittest.main()
