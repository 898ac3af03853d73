#!/usr/bin/env python3
"""The documents' two checks catch what they are there to catch.

    catch_drift.py ROOT WORK

Both checks must pass on copies of the tree's documents as they are, and fail, naming the damage,
on copies damaged on purpose:
- check_install_text: every literal line, quoted text and result-code list of INSTALL.txt changed
  in INSTALL.txt, every file name it states taken out of docs/integrating.md, a file added to
  the release's list and one taken out of the table, a word changed in a section both hold word
  for word, on either side;
- check_links: an image's file gone, a heading that a link's anchor names renamed (in the same
  document and in another one), a link to a missing file; and a small document of its own, whose
  broken links are known, for GitHub's anchors, repeated headings and links in code.
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_install_text  # noqa: E402
import check_links  # noqa: E402

DOCUMENTS = ["README.md", "docs", "standin/README.md", "tools/host/README.md"]
failures = []
cases = 0


def expect(name, caught, problems):
    global cases
    cases += 1
    if not caught:
        failures.append(f"{name}: not caught; the check said: {problems or 'nothing'}")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def replace_once(text, old, new, what):
    if old not in text:
        raise SystemExit(f"{what}: {old!r} is not in the text to damage")
    return text.replace(old, new, 1)


# --- INSTALL.txt against docs/integrating.md ----------------------------------------------------

def install_cases(root):
    install = read(os.path.join(root, "INSTALL.txt"))
    integrating = read(os.path.join(root, "docs/integrating.md"))
    problems, facts = check_install_text.disagreements(install, integrating)
    if problems:
        failures.append(f"the tree's INSTALL.txt and docs/integrating.md disagree already: {problems}")
        return
    for what in ("release_files", "literal_lines", "quoted", "result_codes", "file_names"):
        if not getattr(facts, what):
            failures.append(f"INSTALL.txt states no {what}: nothing to damage")

    def run(name, damaged_install, damaged_integrating, mention):
        found, _ = check_install_text.disagreements(damaged_install, damaged_integrating)
        expect(name, any(mention in p for p in found), found)

    raw_install = install
    for line in facts.literal_lines:
        # The line as INSTALL.txt writes it (its spacing), with one word more.
        pattern = r"(?m)^( {4,})" + r"\s+".join(re.escape(w) for w in line.split()) + r"[ \t]*$"
        match = re.search(pattern, raw_install)
        if not match:
            failures.append(f"literal line {line!r} not found again in INSTALL.txt")
            continue
        damaged = raw_install[:match.end()] + " --changed" + raw_install[match.end():]
        run(f"literal line {line!r} changed in INSTALL.txt", damaged, integrating, line.split()[0])
    for quoted in facts.quoted:
        first_word = quoted.split()[0]
        damaged = replace_once(raw_install, '"' + first_word, '"X' + first_word, "quoted text")
        run(f'quoted "{quoted}" changed in INSTALL.txt', damaged, integrating, "X" + first_word)
    for codes in facts.result_codes:
        # The list as INSTALL.txt writes it, over lines or not, with its last word changed.
        *first_words, last_word = codes.split()
        pattern = r"\s+".join(re.escape(w) for w in first_words) + r"\s+" + re.escape(last_word)
        damaged = re.sub(pattern, lambda m: m.group(0)[:-len(last_word)] + "refused", raw_install, count=1)
        run(f"result codes {codes!r} changed in INSTALL.txt", damaged, integrating, "result codes")
    for name in facts.file_names:
        damaged = integrating.replace(name, "gone" + str(len(name)))
        run(f"{name} taken out of docs/integrating.md", install, damaged, name)

    # The release's list against the table.
    first_row = re.search(r"(?m)^  (\S+)(\s{2,})\S.*$", raw_install)
    added = raw_install[:first_row.end()] + "\n  ADDED.dll" + first_row.group(2) + "a file the table lacks" + \
        raw_install[first_row.end():]
    run("a file added to INSTALL.txt's list", added, integrating, "ADDED.dll")
    last_file = facts.release_files[-1]
    row = re.search(r"(?m)^\|\s*`?" + re.escape(last_file) + r"`?\s*\|.*\n", integrating)
    if row:
        run(f"{last_file} taken out of the release table", install,
            integrating[:row.start()] + integrating[row.end():], last_file)
    else:
        failures.append(f"no row of {last_file} in docs/integrating.md's table to take out")

    # The sections word for word, a word changed on either side.
    for title in check_install_text.SAME_WORDS:
        lines = dict(check_install_text.install_sections(install)).get(title)
        paragraph = check_install_text.paragraphs(lines)[0]
        word = max((w for w in paragraph.split() if w.isalpha()), key=len)
        start = re.search(r"(?m)^" + re.escape(title) + r"\n[-=]{3,}", raw_install).end()
        run(f'"{title}" changed in INSTALL.txt',
            raw_install[:start] + replace_once(raw_install[start:], word, word + "s", title), integrating, title)
        start = integrating.index("# " + title)
        run(f'"{title}" changed in docs/integrating.md', install,
            integrating[:start] + replace_once(integrating[start:], word, word + "s", title), title)


# --- links ----------------------------------------------------------------------------------

def copy_documents(root, work):
    """The documents and every file they link to, in an empty folder."""
    if os.path.exists(work):
        shutil.rmtree(work)
    documents = check_links.documents(root, DOCUMENTS)
    wanted = set(documents)
    for document in documents:
        for _, target, _ in check_links.link_targets(read(os.path.join(root, document))):
            if not target or check_links.SCHEME.match(target) or target.startswith("//"):
                continue
            path = target.partition("#")[0]
            if path:
                wanted.add(os.path.normpath(os.path.join(os.path.dirname(document), path)))
    for name in sorted(wanted):
        source = os.path.join(root, name)
        target = os.path.join(work, name)
        if os.path.isdir(source):
            shutil.copytree(source, target, dirs_exist_ok=True)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)
    return documents


def link_cases(root, work):
    tree = os.path.join(work, "tree")
    documents = copy_documents(root, tree)
    problems, _, _ = check_links.check(tree, DOCUMENTS)
    if problems:
        failures.append(f"the copied documents' links are broken already: {problems}")
        return

    links = [(d, line, target, image) for d in documents
             for line, target, image in check_links.link_targets(read(os.path.join(tree, d)))
             if target and not check_links.SCHEME.match(target)]

    def run(name, mention):
        found, _, _ = check_links.check(tree, DOCUMENTS)
        expect(name, any(mention in p for p in found), found)

    image = next(((d, t) for d, _, t, i in links if i), None)
    if image is None:
        failures.append("the documents show no image to take away")
    else:
        document, target = image
        path = os.path.normpath(os.path.join(tree, os.path.dirname(document), target))
        saved = path + ".saved"
        os.rename(path, saved)
        run(f"the image {target} of {document} gone", target)
        os.rename(saved, path)

    for same_file in (True, False):
        anchored = next(((d, t) for d, _, t, _ in links
                         if "#" in t and (t.startswith("#") if same_file else t.partition("#")[0].endswith(".md"))),
                        None)
        if anchored is None:
            failures.append(f"no link with an anchor {'in its own document' if same_file else 'into another'}")
            continue
        document, target = anchored
        path_part, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(tree, os.path.dirname(document), path_part)) if path_part \
            else os.path.join(tree, document)
        original = read(linked)
        lines = original.split("\n")
        heading = next((i for i, l in enumerate(lines) if check_links.ATX_HEADING.match(l)
                        and check_links.slug(check_links.ATX_HEADING.match(l).group(2) or "") == anchor), None)
        if heading is None:
            failures.append(f"no heading {anchor} in {linked} to rename")
            continue
        lines[heading] += " renamed"
        write(linked, "\n".join(lines))
        run(f"the heading of {target} in {document} renamed", "#" + anchor)
        write(linked, original)

    readme = os.path.join(tree, "README.md")
    original = read(readme)
    write(readme, original + "\nSee [the missing page](docs/missing-page.md).\n")
    run("a link to a missing file", "docs/missing-page.md")
    write(readme, original)

    # A document of its own: which of its links are broken is known.
    own = os.path.join(work, "own")
    if os.path.exists(own):
        shutil.rmtree(own)
    write(os.path.join(own, "there.txt"), "a file\n")
    write(os.path.join(own, "sub/other.md"), "# Other page\n\n## Checking the figures: tieout\n")
    write(os.path.join(own, "page.md"), "\n".join([
        "# 決算書 export component",                                    # 1
        "## Checking the figures: tieout",                             # 2
        "## The stand-in's data",                                      # 3
        "## `code` in a heading",                                      # 4
        "## Again",                                                    # 5
        "## Again",                                                    # 6
        "",                                                            # 7
        "[ok](#決算書-export-component) [ok](#checking-the-figures-tieout) [ok](#the-stand-ins-data)",  # 8
        "[ok](#code-in-a-heading) [ok](#again) [ok](#again-1) [bad](#again-2)",                         # 9
        "[ok](there.txt) [ok](sub/other.md#checking-the-figures-tieout) [ok](sub/) [ok](/there.txt)",   # 10
        "[bad](sub/other.md#other) [bad](missing.md) ![bad](missing.png) [ok](https://example.com/x)",  # 11
        "`[not a link](missing-in-span.md)` and a link whose text [runs over",                          # 12
        "two lines](#no-such-heading)",                                # 13, counted on 12
        "",                                                            # 14
        "```",                                                         # 15
        "[not a link](missing-in-fence.md)",                           # 16
        "```",                                                         # 17
        "",                                                            # 18
        "    [not a link](missing-in-indented-code.md)",               # 19
        "",                                                            # 20
        "[ref]: missing-by-reference.md",                              # 21
        '<img src="missing.gif" alt="">',                              # 22
        "[bad](#Again) [bad](../outside.md)",                          # 23
    ]) + "\n")
    found, _, _ = check_links.check(own, ["page.md"])
    broken = sorted(int(p.split(":")[1]) for p in found)
    expected = [9, 11, 11, 11, 12, 21, 22, 23, 23]
    global cases
    cases += 1
    if broken != expected:
        failures.append(f"the own document: broken links on lines {broken}, expected {expected}: {found}")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    root, work = (os.path.abspath(a) for a in argv[1:])
    install_cases(root)
    link_cases(root, work)
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        return 1
    print(f"every damage caught ({cases} cases)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
