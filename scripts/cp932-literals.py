#!/usr/bin/env python3
"""Mirrors the source tree for a compiler that only knows UTF-8 as its execution character set.

The programs hold every text as code page 932 bytes: g++ turns the UTF-8 literals of the
sources into code page 932 itself (-fexec-charset=CP932), clang cannot. This script copies the
tree into a folder and rewrites each non-ASCII character inside an ordinary string or character
literal into octal escapes of its code page 932 bytes ("決算書" becomes "\\214\\210..."), so
that clang compiles the same bytes. The bytes are those of glibc's iconv, which g++ converts
with; for the 374 characters that code page 932 holds twice it writes the IBM extension codes
(FA40-FC4B), as Windows does, where Python's cp932 codec writes the NEC-selected ones
(ED40-EEFC), so that codec cannot serve. Literals with a prefix (u8"", L"", u"", U"", raw ones)
and comments are left as they are, and so are the files of a tool that keeps its texts in UTF-8
(its CMakeLists.txt gives -finput-charset=UTF-8 itself instead of using the project's flags). A
file is written only when its content changed, so that a second run leaves the mirror's
timestamps (and the build) alone.

Usage: cp932-literals.py SOURCE_ROOT MIRROR_ROOT
"""
import os
import subprocess
import sys

ICONV = ["iconv", "-c", "-f", "UTF-8", "-t", "CP932"]

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".c")


def cp932_forms(characters):
    """Each non-ASCII character's code page 932 bytes as g++ writes them, or None where it has none.

    One call of iconv for all of them: one character a line, and -c leaves the line of a
    character without a form empty (no code page 932 character holds a line feed byte).
    """
    wanted = sorted({ch for ch in characters if ord(ch) >= 0x80})
    lines = subprocess.run(ICONV, input="".join(ch + "\n" for ch in wanted).encode("utf-8"),
                           capture_output=True).stdout.split(b"\n")
    if len(lines) != len(wanted) + 1 or lines[-1]:
        sys.exit(f"{' '.join(ICONV)} gave {len(lines) - 1} lines for {len(wanted)} characters")
    return {ch: line or None for ch, line in zip(wanted, lines)}


def escape_literal(body, path, line, forms):
    out = []
    for ch in body:
        if ord(ch) < 0x80:
            out.append(ch)
            continue
        encoded = forms.get(ch)
        if encoded is None:
            sys.exit(f"{path}:{line}: {ch!r} has no code page 932 form")
        # Octal escapes take at most three digits, so a following digit stays a character.
        out.append("".join(f"\\{byte:03o}" for byte in encoded))
    return "".join(out)


def rewrite(text, path, forms):
    """The text with the non-ASCII characters of its unprefixed literals as byte escapes.

    forms holds the code page 932 bytes of every non-ASCII character of the text (cp932_forms).
    """
    out = []
    i = 0
    n = len(text)
    line = 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            out.append(text[i:end])
            i = end
        elif c.isalpha() or c == "_":
            # An identifier; a literal prefix (u8, L, u, U, R and their combinations) ends
            # right before a quote.
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] == '"' and word.endswith("R") and word in ("R", "u8R", "LR", "uR", "UR"):
                # Raw string: copied whole, prefix and all.
                close_paren = text.find("(", j)
                delimiter = text[j + 1:close_paren]
                end = text.find(")" + delimiter + '"', close_paren)
                end = n if end < 0 else end + len(delimiter) + 2
                line += text.count("\n", i, end)
                out.append(text[i:end])
                i = end
            elif j < n and text[j] in "\"'" and word in ("u8", "L", "u", "U"):
                end = literal_end(text, j)
                out.append(text[i:end])
                i = end
            else:
                out.append(word)
                i = j
        elif c.isdigit():
            # A number, digit separators included.
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "_.'" or
                             (text[j] in "+-" and text[j - 1] in "eEpP")):
                j += 1
            out.append(text[i:j])
            i = j
        elif c in "\"'":
            end = literal_end(text, i)
            out.append(c + escape_literal(text[i + 1:end - 1], path, line, forms) + c)
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literal_end(text, start):
    """Index just past the literal whose opening quote is at start."""
    quote = text[start]
    i = start + 1
    while i < len(text):
        if text[i] == "\\":
            i += 2
            continue
        if text[i] == quote or text[i] == "\n":
            return i + 1
        i += 1
    return len(text)


def keeps_utf8_texts(root, name):
    """Whether the nearest CMakeLists.txt above the file builds it without the code page 932 flags."""
    folder = os.path.dirname(name)
    while True:
        lists = os.path.join(root, folder, "CMakeLists.txt")
        if os.path.isfile(lists):
            with open(lists, encoding="utf-8") as f:
                text = f.read()
            return "-finput-charset=UTF-8" in text and "bel_flags" not in text
        if not folder:
            return False
        folder = os.path.dirname(folder)


def tracked_files(root):
    listing = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                             check=True, capture_output=True).stdout.decode("utf-8")
    return sorted({name for name in listing.split("\0") if name and os.path.isfile(os.path.join(root, name))})


def write_if_changed(path, data):
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as target:
        target.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_root, mirror_root = (os.path.abspath(p) for p in sys.argv[1:])
    names = tracked_files(source_root)
    # The sources to rewrite first, so that one iconv call converts every character they hold.
    to_rewrite = {}
    for name in names:
        if name.endswith(SOURCE_SUFFIXES):
            with open(os.path.join(source_root, name), "rb") as source:
                data = source.read()
            if any(byte >= 0x80 for byte in data) and not keeps_utf8_texts(source_root, name):
                to_rewrite[name] = data.decode("utf-8")
    forms = cp932_forms(set().union(*to_rewrite.values()))
    for name in names:
        if name in to_rewrite:
            data = rewrite(to_rewrite[name], name, forms).encode("utf-8")
        else:
            with open(os.path.join(source_root, name), "rb") as source:
                data = source.read()
        write_if_changed(os.path.join(mirror_root, name), data)
        mode = os.stat(os.path.join(source_root, name)).st_mode
        os.chmod(os.path.join(mirror_root, name), mode)
    # Files that left the tree leave the mirror too, so that no folder glob finds them.
    keep = set(names)
    for folder, _, files in os.walk(mirror_root):
        for file in files:
            relative = os.path.relpath(os.path.join(folder, file), mirror_root)
            if relative not in keep:
                os.remove(os.path.join(folder, file))


if __name__ == "__main__":
    main()
