#!/usr/bin/env python3
"""Every relative link and image of the documents leads somewhere.

    check_links.py ROOT DOCUMENT...

ROOT is the source tree; each DOCUMENT (relative to ROOT) is a Markdown file or a folder whose
.md files are all read. A link or image whose target has no scheme (http:, mailto:, ...) is
relative: its file or folder must exist (a target starting with / counts from ROOT, as on
GitHub), and an anchor (#...) into a Markdown file, the same one included, must be the anchor of
one of its headings as GitHub makes it, or an HTML id or name in it. Code blocks and code spans
hold no links. Every broken link is printed as FILE:LINE: why; the exit is 1 if there is one.
"""
import os
import re
import sys
import unicodedata
import urllib.parse

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
ATX_HEADING = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT_UNDERLINE = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
LIST_ITEM = re.compile(r"^ {0,3}(?:[-*+]|\d+[.)])[ \t]")
# [text](target "title") and ![alt](target): the text may hold one level of brackets.
INLINE_LINK = re.compile(r"(!?)\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\(\s*(<[^>\n]*>|[^\s()]*(?:\([^\s()]*\)[^\s()]*)*)"
                         r"(?:\s+(?:\"[^\"]*\"|'[^']*'|\([^)]*\)))?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:[ \t]*(<[^>\n]*>|\S+)", re.MULTILINE)
HTML_TARGET = re.compile(r"<(?:a|img|source)\b[^>]*?\b(?:href|src)\s*=\s*[\"']([^\"']*)[\"']", re.IGNORECASE)
HTML_ANCHOR = re.compile(r"<[a-z][^>]*?\b(?:id|name)\s*=\s*[\"']([^\"']+)[\"']", re.IGNORECASE)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
CODE_SPAN = re.compile(r"(`+)(?:(?!\n[ \t]*\n).)+?(?<!`)\1(?!`)", re.DOTALL)


def blank_out(match):
    """The matched text with every character but line feeds turned into spaces."""
    return re.sub(r"[^\n]", " ", match.group(0))


def prose(text):
    """The text with code blocks and code spans blanked out; lines and offsets stay where they were."""
    lines = text.split("\n")
    out = []
    fence = None
    previous_blank = True
    in_list = False
    in_indented_code = False
    for line in lines:
        if fence:
            out.append("")
            if re.match(r"^ {0,3}" + re.escape(fence[0]) + "{" + str(len(fence)) + r",}[ \t]*$", line):
                fence = None
            continue
        opening = FENCE.match(line)
        if opening:
            fence = opening.group(1)
            out.append("")
            continue
        blank = not line.strip()
        indented = line.startswith("    ") or line.startswith("\t")
        if in_indented_code and (indented or blank):
            out.append("")
            previous_blank = blank
            continue
        in_indented_code = False
        if indented and previous_blank and not in_list and not blank:
            in_indented_code = True
            out.append("")
            continue
        if LIST_ITEM.match(line):
            in_list = True
        elif not blank and not line.startswith(" ") and previous_blank:
            in_list = False
        out.append(line)
        previous_blank = blank
    return CODE_SPAN.sub(blank_out, "\n".join(out))


def heading_texts(text):
    """The text of every heading outside code blocks, in order."""
    lines = prose_lines_keeping_code_spans(text)
    headings = []
    for index, line in enumerate(lines):
        atx = ATX_HEADING.match(line)
        if atx:
            headings.append(atx.group(2) or "")
            continue
        if index > 0 and SETEXT_UNDERLINE.match(line) and lines[index - 1].strip() \
                and not ATX_HEADING.match(lines[index - 1]) and not LIST_ITEM.match(lines[index - 1]) \
                and not lines[index - 1].lstrip().startswith("|"):
            # The paragraph above the underline, all its lines, is the heading.
            start = index - 1
            while start > 0 and lines[start - 1].strip() and not ATX_HEADING.match(lines[start - 1]):
                start -= 1
            headings.append(" ".join(piece.strip() for piece in lines[start:index]))
    return headings


def prose_lines_keeping_code_spans(text):
    """The lines with code blocks blanked out but code spans kept (headings show their text)."""
    blanked = prose(text.replace("`", "\x00")).replace("\x00", "`")
    return blanked.split("\n")


def rendered(heading):
    """A heading's text as GitHub shows it: links and images by their text, no code or emphasis marks."""
    heading = re.sub(r"!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\([^)]*\)", r"\1", heading)
    heading = re.sub(r"<[^>]+>", "", heading)
    heading = heading.replace("`", "")
    heading = re.sub(r"(\*{1,3})(\S(?:.*?\S)?)\1", r"\2", heading)
    heading = re.sub(r"(?<![\w])(_{1,3})(\S(?:.*?\S)?)\1(?![\w])", r"\2", heading)
    return heading


def slug(heading):
    """GitHub's anchor of a heading: lower case, only letters, marks, numbers, connectors, hyphens
    and spaces kept, each space a hyphen."""
    kept = []
    for ch in rendered(heading).strip().lower():
        category = unicodedata.category(ch)
        if ch in " -" or category[0] in "LMN" or category == "Pc":
            kept.append(ch)
    return "".join(kept).replace(" ", "-")


def anchors(text):
    """Every anchor of a Markdown text: its headings' (repeats numbered -1, -2, ... as GitHub
    does) and its HTML ids and names."""
    found = set()
    counts = {}
    for heading in heading_texts(text):
        base = slug(heading)
        number = counts.get(base, 0)
        counts[base] = number + 1
        found.add(base if number == 0 else f"{base}-{number}")
    found.update(HTML_ANCHOR.findall(text))
    return found


def link_targets(text):
    """(line, target, is_image) of every link, image and reference definition outside code."""
    clean = prose(text)
    targets = []
    for match in INLINE_LINK.finditer(clean):
        target = match.group(3)
        if target.startswith("<") and target.endswith(">"):
            target = target[1:-1]
        targets.append((clean.count("\n", 0, match.start()) + 1, target, match.group(1) == "!"))
    for match in REFERENCE_DEFINITION.finditer(clean):
        target = match.group(1).strip("<>")
        targets.append((clean.count("\n", 0, match.start()) + 1, target, False))
    for match in HTML_TARGET.finditer(clean):
        targets.append((clean.count("\n", 0, match.start()) + 1, match.group(1), False))
    return sorted(targets)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def broken_links(root, document, anchor_cache):
    """The problems of one document's links, each as "FILE:LINE: why"."""
    problems = []
    text = read(os.path.join(root, document))
    for line, target, is_image in link_targets(text):
        where = f"{document}:{line}"
        if not target:
            problems.append(f"{where}: an empty link")
            continue
        if SCHEME.match(target) or target.startswith("//"):
            continue
        path_part, _, anchor = target.partition("#")
        path_part = urllib.parse.unquote(path_part)
        anchor = urllib.parse.unquote(anchor)
        if path_part.startswith("/"):
            resolved = os.path.normpath(os.path.join(root, path_part.lstrip("/")))
        elif path_part:
            resolved = os.path.normpath(os.path.join(root, os.path.dirname(document), path_part))
        else:
            resolved = os.path.normpath(os.path.join(root, document))
        kind = "image" if is_image else "link"
        if os.path.relpath(resolved, root).startswith(".."):
            problems.append(f"{where}: the {kind} {target} leads out of the tree")
            continue
        if not os.path.exists(resolved):
            problems.append(f"{where}: the {kind} {target}: no file {os.path.relpath(resolved, root)}")
            continue
        if "#" in target:
            if not resolved.endswith(".md") or not os.path.isfile(resolved):
                continue  # an anchor into another kind of file (a line of source) is not checked
            if resolved not in anchor_cache:
                anchor_cache[resolved] = anchors(read(resolved))
            if anchor not in anchor_cache[resolved]:
                problems.append(f"{where}: the {kind} {target}: {os.path.relpath(resolved, root)} has no "
                                f"heading with the anchor #{anchor}")
    return problems


def documents(root, names):
    found = []
    for name in names:
        path = os.path.join(root, name)
        if os.path.isdir(path):
            for folder, subfolders, files in os.walk(path):
                subfolders.sort()
                found += [os.path.relpath(os.path.join(folder, f), root) for f in sorted(files) if f.endswith(".md")]
        elif os.path.isfile(path):
            found.append(name)
        else:
            raise FileNotFoundError(f"no document {name} in {root}")
    return found


def check(root, names):
    """(problems, number of documents, number of relative links followed)."""
    problems = []
    followed = 0
    cache = {}
    docs = documents(root, names)
    for document in docs:
        problems += broken_links(root, document, cache)
        followed += sum(1 for _, target, _ in link_targets(read(os.path.join(root, document)))
                        if target and not SCHEME.match(target) and not target.startswith("//"))
    return problems, len(docs), followed


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    root = os.path.abspath(argv[1])
    try:
        problems, count, followed = check(root, argv[2:])
    except FileNotFoundError as error:
        print(error, file=sys.stderr)
        return 1
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} broken link(s) in {count} document(s)", file=sys.stderr)
        return 1
    print(f"{followed} relative link(s) and image(s) in {count} document(s) resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
