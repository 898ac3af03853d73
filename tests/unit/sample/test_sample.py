#!/usr/bin/env python3
"""The sample companies: the checked-in files are what the books make, they pass every check, and
each check notices the damage it is there for."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
TOOL = os.path.join(ROOT, "standin", "tools", "make_sample.py")
SAMPLE = os.path.join(ROOT, "standin", "sample")
sys.path.insert(0, os.path.dirname(TOOL))
import make_sample  # noqa: E402


def run_tool(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, encoding="utf-8")


def account(content, data_id, code):
    data_set = next(d for d in content["dataSets"] if d["id"] == data_id)
    return next(a for a in data_set["accounts"] if a["code"] == code)


def add(content, data_id, code, column, slot, yen):
    slots = account(content, data_id, code)["set0"][column]
    slots[slot] = make_sample.format_json_amount(make_sample.parse_json_amount(slots[slot]) + yen * make_sample.SCALE)


def set_field(content, data_id, code, key, value):
    account(content, data_id, code)[key] = value


def set_slot(content, data_id, code, column, slot, text):
    account(content, data_id, code)["set0"][column][slot] = text


# (what is damaged, file, damage, what the check says). Codes: 111 現金, 131 普通預金, 211 建物,
# 522 当期製品製造原価, 951 製造原価振替, 1010 流動資産 (a total row), 1030 有形固定資産.
DAMAGE = [
    ("one more yen of debit in April", "standin.json",
     lambda c: add(c, "D012", 111, "debit", 1, 1), "slot 1: debits"),
    ("a total row that is not its members' sum", "standin.json",
     lambda c: add(c, "D012", 1010, "credit", 13, 1), "流動資産: credit[13]"),
    ("a balanced posting moved from one section to another", "standin.json",
     lambda c: (add(c, "D012", 111, "debit", 5, -1000), add(c, "D012", 211, "debit", 5, 1000)),
     "有形固定資産: debit[5]"),
    ("a name of 16 full-width characters", "standin.json",
     lambda c: set_field(c, "D012", 111, "name", "あ" * 16), "32 bytes in code page 932, longer than 30"),
    ("a second name with no code page 932 form", "standin.json",
     lambda c: set_field(c, "D013", 111, "altName", "現金\U0001F363"), "no code page 932 form"),
    ("five decimals", "standin.json",
     lambda c: set_slot(c, "D012", 111, "credit", 0, "1.23456"), '"1.23456" is not an amount'),
    ("an exponent", "standin.json",
     lambda c: set_slot(c, "D013", 111, "debit", 0, "1e5"), '"1e5" is not an amount'),
    ("an item whose nature names no section", "standin.json",
     lambda c: set_field(c, "D012", 211, "nature", "0x80840009"), "建物: belongs to 0 sections"),
    ("an item that also holds a total's bits", "standin.json",
     lambda c: set_field(c, "D012", 511, "nature", "0x40888008"), "also holds the bits of 0x40880008"),
    ("cost of goods manufactured out of step with the schedule", "standin.json",
     lambda c: (add(c, "D012", 522, "debit", 4, 1), add(c, "D012", 951, "credit", 4, 1)),
     "slot 4: 当期製品製造原価"),
    ("an interim adjustment without interim closing", "standin.json",
     lambda c: (add(c, "D012", 111, "debit", 14, 5), add(c, "D012", 131, "credit", 14, 5)),
     "interim adjustment without interim closing"),
    ("a posting before the introduction month", "standin.json",
     lambda c: (add(c, "D013", 111, "debit", 2, 5), add(c, "D013", 131, "credit", 2, 5)),
     "postings before the introduction month 4"),
    ("the fixture's total of noncurrent assets", "misclassified.json",
     lambda c: add(c, "D012", 1020, "debit", 2, 50000), "固定資産: debit[2]"),
]


class SampleTest(unittest.TestCase):
    def test_checked_in_files_are_what_the_books_make_and_pass_every_check(self):
        result = run_tool("--check")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_a_checked_in_file_that_differs_by_one_byte_is_noticed(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("standin.json", "misclassified.json", "summary.txt"):
                shutil.copy(os.path.join(SAMPLE, name), folder)
            with open(os.path.join(folder, "summary.txt"), "a", encoding="utf-8") as handle:
                handle.write(" ")
            result = run_tool("--check", "--out", folder)
        self.assertEqual(result.returncode, 1)
        self.assertIn("summary.txt differs from what the books make", result.stderr)
        self.assertNotIn("standin.json differs", result.stderr)

    def test_each_kind_of_damage_is_noticed(self):
        files = make_sample.build(make_sample.BOOKS_DIR)
        for what, name, damage, expected in DAMAGE:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(SAMPLE, name), encoding="utf-8") as handle:
                    content = json.load(handle)
                damage(content)
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as handle:
                    json.dump(content, handle, ensure_ascii=False)
                problems = make_sample.verify_file(path, files)
                self.assertTrue(any(expected in p for p in problems), "\n".join(problems) or "no problem found")

    def test_the_tool_writes_nothing_from_books_that_are_wrong(self):
        cases = [
            ("opening  現金  -  1,000  数え直した現金", 1, "D012: slot 0: debits 86,243,800 ≠ credits 86,242,800"),
            ("2024-06-30  現金  -  1,000  数えた現金が多かった", 2,
             "'-' (no counterpart) is for opening balances and memo accounts"),
            ("2024-06-30  資産の部  現金  1,000  見出しへの記帳", 2, "heading and total rows take no entries"),
            ("2025-04-01  現金  普通預金  1,000  翌期の日付", 2, "outside the fiscal year"),
        ]
        for line, code, expected in cases:
            with self.subTest(line), tempfile.TemporaryDirectory() as folder:
                books = os.path.join(folder, "books")
                shutil.copytree(os.path.join(SAMPLE, "books"), books)
                with open(os.path.join(books, "D012.txt"), "a", encoding="utf-8") as handle:
                    handle.write(line + "\n")
                result = run_tool("--books", books, "--out", os.path.join(folder, "out"))
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(expected, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "out")))


if __name__ == "__main__":
    unittest.main()
