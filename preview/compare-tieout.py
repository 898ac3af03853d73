#!/usr/bin/env python3
"""Compares the tie-out of a preview page with the tie-out program's report of the same file:
every check, in order, with the same subject, status and figures.

    compare-tieout.py PREVIEW_HTML TIEOUT_REPORT
"""
import html.parser
import re
import sys

STATUS = {"agrees": "agrees", "agrees~": "within", "DIFFERS": "differs", "differs": "differs",
          "MISSING": "missing", "absent": "missing"}


class Rows(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr" and "data-status" in attrs:
            # Whole yen as digits: anything else (an exponent, a fraction, NaN) fails here.
            missing = attrs["data-status"] == "missing"
            stated = None if missing else int(attrs["data-stated"])
            computed = None if missing else int(attrs["data-computed"])
            self.rows.append((attrs["data-group"], attrs["data-subject"], attrs["data-status"], stated, computed))


def report_rows(text):
    rows, group = [], None
    line_re = re.compile(r"^  (agrees~|agrees|DIFFERS|differs|MISSING|absent)\s+(.*?)"
                         r"(?: (-?[\d,]+) against .+? (-?[\d,]+)(?:, difference -?[\d,]+)?(?: \(.*\))?|: .*)$")
    for line in text.splitlines():
        if line and not line.startswith(" ") and not line.startswith(("Tie-out of", "Ties out", "Does not",
                                                                         "Sections whose")):
            group = line
            continue
        m = line_re.match(line)
        if m and group and not line.startswith("   "):
            status = STATUS[m.group(1)]
            number = (lambda v: int(v.replace(",", "")) if v is not None else None)
            stated, computed = number(m.group(3)), number(m.group(4))
            if status == "missing":
                stated = computed = None
            rows.append((group, m.group(2), status, stated, computed))
    return rows


def main():
    page = Rows()
    page.feed(open(sys.argv[1], encoding="utf-8").read())
    tool = report_rows(open(sys.argv[2], encoding="utf-8").read())
    if not tool:
        print("the tie-out report holds no checks", file=sys.stderr)
        return 1
    if page.rows != tool:
        for a, b in zip(page.rows + [None] * len(tool), tool + [None] * len(page.rows)):
            if a != b:
                print(f"preview: {a}\ntieout:  {b}", file=sys.stderr)
        return 1
    print(f"{len(tool)} checks agree between the preview and the tie-out program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
