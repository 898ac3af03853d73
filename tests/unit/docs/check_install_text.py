#!/usr/bin/env python3
"""INSTALL.txt, which the release carries, says nothing that docs/integrating.md does not say in
the same words.

    check_install_text.py INSTALL.txt docs/integrating.md

What INSTALL.txt states, found in it by its form, and where it must stand in the Markdown text:
- the files of the release (the list under "What the release holds"): the same names, no more and
  no fewer, as the first table under "The release and its checksums";
- every literal line (indented by four spaces or more: the KivoraDef.ini lines, the handshake,
  the commands): the same line, spaces apart, in a code block;
- every quoted text (a message, an example, a command) other than the name of one of its own
  sections, every result-code list ("0 ..., 1 ..., 2 ...") and every file name: the same words
  in the text;
- the sections both hold word for word (SAME_WORDS): each of INSTALL.txt's paragraphs in the
  section of that title.
@BEL_VERSION@, which the release fills in, stands for <version>. Every disagreement is printed;
the exit is 1 if there is one.
"""
import re
import sys

RELEASE_FILES_SECTION = "What the release holds"
RELEASE_TABLE_SECTION = "The release and its checksums"
SAME_WORDS = ("Controlled Folder Access",)
VERSION_PLACEHOLDER = ("@BEL_VERSION@", "<version>")

UNDERLINE = re.compile(r"^(-{3,}|={3,})\s*$")
FILE_ROW = re.compile(r"^  (\S+)\s{2,}(\S.*)$")
LITERAL_LINE = re.compile(r"^ {4,}(\S.*)$")
QUOTED = re.compile(r'"([^"]+)"')
RESULT_CODES = re.compile(r"\b0 [^,;()]+?, 1 [^,;()]+?, 2 [^,;().]+")
FILE_NAME = re.compile(r"[\w~<>@./\\:-]*[\w>]\.(?:exe|debug|xsd|xsl|txt|ini|env|tmp|zip|json|xml|html|md)\b|\bSHA256SUMS\b")
MD_HEADING = re.compile(r"^ {0,3}#{1,6}[ \t]+(.*?)[ \t]*#*[ \t]*$")
MD_FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
MD_LINK = re.compile(r"!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\([^)]*\)")


def words(text):
    """The text with runs of white space as one space."""
    return " ".join(text.split())


# --- INSTALL.txt -------------------------------------------------------------------------------

def install_sections(text):
    """[(title, [lines])] in order; the text above the first title goes under the title ''."""
    lines = text.replace(*VERSION_PLACEHOLDER).replace("\r\n", "\n").split("\n")
    sections = [("", [])]
    index = 0
    while index < len(lines):
        line = lines[index]
        if index + 1 < len(lines) and line.strip() and UNDERLINE.match(lines[index + 1]):
            sections.append((line.strip(), []))
            index += 2
            continue
        sections[-1][1].append(line)
        index += 1
    return sections


def paragraphs(lines):
    """The prose paragraphs (blocks between blank lines, literal lines left out), each as one line."""
    found, current = [], []
    for line in lines + [""]:
        if not line.strip() or LITERAL_LINE.match(line):
            if current:
                found.append(words(" ".join(current)))
            current = []
        else:
            current.append(line)
    return found


class InstallText:
    def __init__(self, text):
        self.sections = install_sections(text)
        self.titles = {title for title, _ in self.sections if title}
        self.release_files = []
        self.literal_lines = []
        prose = []
        for title, lines in self.sections:
            for line in lines:
                row = FILE_ROW.match(line)
                if title == RELEASE_FILES_SECTION and row:
                    self.release_files.append(row.group(1))
                    continue
                literal = LITERAL_LINE.match(line)
                if literal:
                    self.literal_lines.append(words(literal.group(1)))
            prose += paragraphs([l for l in lines if not (title == RELEASE_FILES_SECTION and FILE_ROW.match(l))])
        self.quoted = [q for p in prose for q in QUOTED.findall(p) if words(q) not in self.titles]
        self.result_codes = [m.group(0).strip() for p in prose for m in RESULT_CODES.finditer(p)]
        everything = "\n".join(line for _, lines in self.sections for line in lines)
        self.file_names = sorted(set(FILE_NAME.findall(everything)))

    def section(self, title):
        for name, lines in self.sections:
            if name == title:
                return lines
        return None


# --- docs/integrating.md -----------------------------------------------------------------------

def plain(markdown):
    """Markdown as its words: links by their text, no code or emphasis marks."""
    text = MD_LINK.sub(r"\1", markdown)
    text = text.replace("`", "").replace("**", "")
    return words(text)


class IntegratingText:
    def __init__(self, text):
        self.raw = text
        self.sections = {}          # heading -> its text, up to the next heading of any level
        self.code_lines = set()
        self.tables = {}            # heading -> [rows of cells], the first table under it
        heading = ""
        fence = None
        previous_blank = True
        in_indented_code = False
        lines = text.split("\n")
        table = None
        for line in lines:
            if fence:
                if re.match(r"^ {0,3}" + re.escape(fence[0]) + "{" + str(len(fence)) + r",}\s*$", line):
                    fence = None
                else:
                    self.code_lines.add(words(line))
                continue
            opening = MD_FENCE.match(line)
            if opening:
                fence = opening.group(1)
                continue
            indented = line.startswith("    ") and line.strip()
            if indented and (previous_blank or in_indented_code):
                in_indented_code = True
                self.code_lines.add(words(line))
                continue
            in_indented_code = False
            previous_blank = not line.strip()
            title = MD_HEADING.match(line)
            if title:
                heading = plain(title.group(1))
                self.sections.setdefault(heading, "")
                table = None
                continue
            self.sections[heading] = self.sections.get(heading, "") + line + "\n"
            if line.lstrip().startswith("|"):
                cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
                if table is None and heading not in self.tables:
                    table = self.tables.setdefault(heading, [])
                if table is not None and not all(re.fullmatch(r":?-+:?", c) for c in cells):
                    table.append(cells)
            elif table is not None:
                table = None
        self.words = plain(text)

    def section_words(self, title):
        text = self.sections.get(title)
        return None if text is None else plain(text)


# --- the comparison ----------------------------------------------------------------------------

def disagreements(install_text, integrating_text):
    install = InstallText(install_text)
    md = IntegratingText(integrating_text)
    problems = []

    if not install.release_files:
        problems.append(f'INSTALL.txt lists no file under "{RELEASE_FILES_SECTION}"')
    rows = md.tables.get(RELEASE_TABLE_SECTION)
    if rows is None:
        problems.append(f'docs/integrating.md has no table under "{RELEASE_TABLE_SECTION}"')
    else:
        listed = [plain(row[0]) for row in rows[1:]]  # the first row is the header
        for name in install.release_files:
            if name not in listed:
                problems.append(f"the release holds {name} by INSTALL.txt, not by the table of docs/integrating.md")
        for name in listed:
            if name not in install.release_files:
                problems.append(f"the release holds {name} by the table of docs/integrating.md, not by INSTALL.txt")

    for line in install.literal_lines:
        if line not in md.code_lines:
            problems.append(f"INSTALL.txt's line {line!r} is no code line of docs/integrating.md")
    for quoted in install.quoted:
        if words(quoted) not in md.words:
            problems.append(f'INSTALL.txt\'s quoted "{quoted}" is not in docs/integrating.md')
    for codes in install.result_codes:
        if codes not in md.words:
            problems.append(f"INSTALL.txt's result codes {codes!r} are not in docs/integrating.md")
    for name in install.file_names:
        if name not in md.raw:
            problems.append(f"INSTALL.txt names {name}, docs/integrating.md does not")

    for title in SAME_WORDS:
        lines = install.section(title)
        md_words = md.section_words(title)
        if lines is None:
            problems.append(f'INSTALL.txt has no section "{title}"')
        if md_words is None:
            problems.append(f'docs/integrating.md has no section "{title}"')
        if lines is None or md_words is None:
            continue
        for paragraph in paragraphs(lines):
            if paragraph not in md_words:
                problems.append(f'"{title}": INSTALL.txt\'s paragraph "{paragraph[:60]}..." is not word for word '
                                "in that section of docs/integrating.md")
    return problems, install


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        install_text = f.read()
    with open(argv[2], encoding="utf-8") as f:
        integrating_text = f.read()
    problems, install = disagreements(install_text, integrating_text)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"INSTALL.txt agrees with docs/integrating.md: {len(install.release_files)} release files, "
          f"{len(install.literal_lines)} literal lines, {len(install.quoted)} quoted texts, "
          f"{len(install.result_codes)} result-code lists, {len(install.file_names)} file names, "
          f"{len(SAME_WORDS)} section(s) word for word")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
