#!/usr/bin/env python3
"""Builds a MORBEL.TAG tag file from a text file, the way `morbel /A` imports one.

Every line of at most 64 bytes becomes one 64-byte record: the line's bytes followed by
spaces. Longer lines are left out. A line ends at LF, at CR LF or at a lone CR, as the Linux
program reads text. A Ctrl-Z ends the text. A last line without a line end still counts; an
empty line becomes a record of 64 spaces.

Usage: make_tagfile.py TEXTFILE [TAGFILE]     (TAGFILE defaults to MORBEL.TAG)
The tag file is overwritten.
"""
import sys

RECORD_SIZE = 64
CR = 0x0D
LF = 0x0A
CTRL_Z = 0x1A


def lines_of(text: bytes):
    """Yields the lines of a text file as the program's text reader sees them."""
    end = text.find(bytes([CTRL_Z]))
    if end >= 0:
        text = text[:end]
    position = 0
    while position < len(text):
        end = position
        while end < len(text) and text[end] not in (CR, LF):
            end += 1
        yield text[position:end]
        if end == len(text):
            return
        position = end + 1
        if text[end] == CR and position < len(text) and text[position] == LF:
            position += 1


def records_of(text: bytes) -> bytes:
    out = bytearray()
    for line in lines_of(text):
        if len(line) <= RECORD_SIZE:
            out += line + b" " * (RECORD_SIZE - len(line))
    return bytes(out)


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "rb") as source:
        records = records_of(source.read())
    target = argv[2] if len(argv) == 3 else "MORBEL.TAG"
    with open(target, "wb") as tagfile:
        tagfile.write(records)
    print(f"{len(records) // RECORD_SIZE} taglines written to {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
