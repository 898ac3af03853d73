#!/usr/bin/env python3
"""The literal mirror (scripts/cp932-literals.py) writes every character as g++ does.

g++'s -fexec-charset=CP932 converts with glibc's iconv; this test asks that converter in-process
(iconv(3), one character at a time, as the compiler opens it) about every character of the Basic
Multilingual Plane, the whole of what code page 932 can hold, and compares byte for byte:
- the script's table of forms, over all of them: the same bytes, and no form where iconv has none;
- the script run over a tree whose literals hold every character iconv converts: the escapes of
  the mirror are those bytes;
- the script run over a literal with a character iconv refuses: it stops and names the place.

    against-iconv.py SCRIPT WORK
"""
import ctypes
import ctypes.util
import os
import re
import runpy
import shutil
import subprocess
import sys

ASCII_END = 0x80
PLANE_END = 0x10000
SURROGATES = range(0xD800, 0xE000)
# More than any code page 932 character takes.
OUT_BYTES = 8
ICONV_FAILED = ctypes.c_size_t(-1).value
ESCAPE = re.compile(r"\\([0-7]{3})")


class Converter:
    """glibc's UTF-8 to code page 932 converter."""

    def __init__(self):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.iconv_open = libc.iconv_open
        self.iconv_open.restype = ctypes.c_void_p
        self.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.iconv = libc.iconv
        self.iconv.restype = ctypes.c_size_t
        self.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)]
        self.handle = self.iconv_open(b"CP932", b"UTF-8")
        if self.handle is None or self.handle == ctypes.c_void_p(-1).value:
            sys.exit("iconv_open(CP932, UTF-8) failed")

    def convert(self, ch):
        """The bytes of one character, or None when the converter refuses it."""
        data = ch.encode("utf-8")
        source = ctypes.create_string_buffer(data, len(data))
        target = ctypes.create_string_buffer(OUT_BYTES)
        source_at = ctypes.c_void_p(ctypes.addressof(source))
        target_at = ctypes.c_void_p(ctypes.addressof(target))
        source_left = ctypes.c_size_t(len(data))
        target_left = ctypes.c_size_t(OUT_BYTES)
        result = self.iconv(self.handle, ctypes.byref(source_at), ctypes.byref(source_left),
                            ctypes.byref(target_at), ctypes.byref(target_left))
        if result == ICONV_FAILED or source_left.value:
            # Back to the initial state for the next character.
            self.iconv(self.handle, None, None, None, None)
            return None
        if self.iconv(self.handle, None, None, ctypes.byref(target_at), ctypes.byref(target_left)) == ICONV_FAILED:
            return None
        return target.raw[:OUT_BYTES - target_left.value]


def show(ch, form):
    return f"U+{ord(ch):04X} {'none' if form is None else form.hex(' ').upper()}"


def mirror(script, work, name, text):
    """Runs the script over a new tree holding one source file; its exit status and the mirrored text."""
    tree, copy = os.path.join(work, name, "tree"), os.path.join(work, name, "mirror")
    os.makedirs(tree)
    with open(os.path.join(tree, "literals.cpp"), "w", encoding="utf-8", newline="\n") as source:
        source.write(text)
    # The script mirrors the files git knows of; an untracked file in a new repository counts.
    subprocess.run(["git", "-C", tree, "init", "-q"], check=True)
    run = subprocess.run([sys.executable, script, tree, copy], capture_output=True, text=True)
    mirrored = None
    if run.returncode == 0:
        with open(os.path.join(copy, "literals.cpp"), encoding="utf-8") as result:
            mirrored = result.read()
    return run, mirrored


def main():
    script, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    converter = Converter()
    problems = []

    # The script copies ASCII as it is; that holds only if the converter keeps it too (0x5C and
    # 0x7E stay backslash and tilde).
    for code in range(1, ASCII_END):
        if converter.convert(chr(code)) != bytes([code]):
            problems.append(f"iconv changes ASCII {show(chr(code), converter.convert(chr(code)))}")

    characters = [chr(code) for code in range(ASCII_END, PLANE_END) if code not in SURROGATES]
    expected = {ch: converter.convert(ch) for ch in characters}
    held = [ch for ch in characters if expected[ch] is not None]
    refused = [ch for ch in characters if expected[ch] is None]
    if not held or not refused:
        sys.exit(f"iconv converted {len(held)} and refused {len(refused)} characters; no comparison")

    forms = runpy.run_path(script, run_name="cp932_literals")["cp932_forms"](characters)
    wrong = [ch for ch in characters if forms.get(ch) != expected[ch]]
    for ch in wrong:
        problems.append(f"table: {show(ch, forms.get(ch))}, iconv {show(ch, expected[ch])}")

    # Every held character in a string literal and a character literal of its own line.
    run, mirrored = mirror(script, work, "held", "".join(f"\"{ch}\" '{ch}'\n" for ch in held))
    if mirrored is None:
        problems.append(f"the script failed on the held characters: {run.stderr.strip()}")
    else:
        lines = mirrored.splitlines()
        if len(lines) != len(held):
            problems.append(f"the mirror has {len(lines)} lines for {len(held)} characters")
        for ch, line in zip(held, lines):
            string, char = line.split(" ")
            for literal in (string, char):
                escaped = bytes(int(digits, 8) for digits in ESCAPE.findall(literal))
                if ESCAPE.sub("", literal)[1:-1] or escaped != expected[ch]:
                    problems.append(f"mirror: {literal} for {show(ch, expected[ch])}")

    # A character iconv refuses stops the script: g++ would refuse it too.
    probe = refused[0]
    run, mirrored = mirror(script, work, "refused", f"const char* text = \"a{probe}\";\n")
    if run.returncode == 0 or "literals.cpp:1" not in run.stderr:
        problems.append(f"the script took U+{ord(probe):04X}, which iconv refuses: {run.stderr.strip()}")

    for problem in problems[:40]:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} differences from glibc's iconv", file=sys.stderr)
        return 1
    print(f"as glibc's iconv: the {len(held)} characters it converts, and none of the {len(refused)} it refuses")
    return 0


if __name__ == "__main__":
    sys.exit(main())
