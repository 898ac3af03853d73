#!/usr/bin/env python3
"""Builds the stand-in's sample companies from books an accountant can read.

standin/sample/books/ holds app.txt (the accounting application around the data sets) and one
file per data set: its settings, its chart of accounts and its journal. This tool posts the
journal into the per-period debit and credit totals that standin.json carries, fills the heading
and total rows from their members, checks the books, and writes standin.json, the fixtures that
app.txt names and summary.txt (opening, movement and closing per account and statement section).

  make_sample.py                 regenerate standin/sample/
  make_sample.py --out DIR       write into DIR instead
  make_sample.py --check         regenerate into a temporary folder, compare byte for byte with the
                                 checked-in files, then check the checked-in JSON files
  make_sample.py --verify FILE   only check FILE against the books

Standard library only.
"""

import argparse
import datetime
import json
import os
import re
import sys
import tempfile
import unicodedata

SLOTS = 15
SLOT_OPENING = 0
SLOT_CLOSING = 13
SLOT_INTERIM = 14
LAST_MONTH = 12
INTERIM_END_MONTH = 6
SCALE = 10000  # amounts are kept in ten-thousandths, as the accounting libraries keep them
NAME_MAX_BYTES = 30
KINDS_LISTED = (0, 3)
KIND_NO_ROW = 1
KIND_SUMMARY = 2

BALANCE_SHEET = 0x80000000
INCOME_STATEMENT = 0x40000000
COST_OF_GOODS_MANUFACTURED = 0x40884200
BROUGHT_FORWARD_ASSET = 0x80202010
BROUGHT_FORWARD_LINE = 0x40200020
INCOME_TAXES = 0x40200000
# Codes in the income-taxes range that belong to other lines, never to an income-tax item.
INCOME_TAXES_EXCLUDED = (0x40200080, 0x40200020, 0x40200010, 0x40200040)

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_DIR = os.path.normpath(os.path.join(HERE, "..", "sample"))
BOOKS_DIR = os.path.join(SAMPLE_DIR, "books")


class BookError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# The statements' layout: which nature codes make headings, sections and totals, and what a
# total adds up. Sections take every listed item whose nature holds all of the section's bits;
# a total takes the items of the sections it names.


class Line:
    def __init__(self, code, role, side, label, members=None, children=()):
        self.code = code
        self.role = role  # heading | section | total | mirror | taxes | cogm
        self.side = side
        self.label = label
        self.members = members if members is not None else [code]
        self.children = list(children)


def _section(code, side, label):
    return Line(code, "section", side, label)


BALANCE_SHEET_LAYOUT = [
    Line(0x80800000, "heading", "debit", "資産の部", children=[
        _section(0x80880000, "debit", "流動資産"),
        Line(0x80840000, "heading", "debit", "固定資産", children=[
            _section(0x80848000, "debit", "有形固定資産"),
            _section(0x80844000, "debit", "無形固定資産"),
            _section(0x80842000, "debit", "投資その他の資産"),
        ]),
        _section(0x80820000, "debit", "繰延資産"),
    ]),
    Line(0x80400000, "heading", "credit", "負債の部", children=[
        _section(0x80480000, "credit", "流動負債"),
        _section(0x80440000, "credit", "固定負債"),
    ]),
    _section(0x80200000, "credit", "純資産の部"),
]

_ORDINARY = [0x40800000]
_BEFORE_TAXES = [0x40800000, 0x40400000]
_PRODUCTION = [0x20800000, 0x20400000, 0x20200000]

INCOME_STATEMENT_LAYOUT = [
    _section(0x40888000, "credit", "売上高"),
    _section(0x40884000, "debit", "売上原価"),
    Line(0x40880008, "total", "credit", "売上総利益", [0x40888000, 0x40884000]),
    _section(0x40882000, "debit", "販売費及び一般管理費"),
    Line(0x40880000, "total", "credit", "営業利益", [0x40880000]),
    _section(0x40848000, "credit", "営業外収益"),
    _section(0x40844000, "debit", "営業外費用"),
    Line(0x40800000, "total", "credit", "経常利益", _ORDINARY),
    _section(0x40480000, "credit", "特別利益"),
    _section(0x40440000, "debit", "特別損失"),
    Line(0x40200080, "total", "credit", "税引前当期純利益", _BEFORE_TAXES),
    Line(INCOME_TAXES, "taxes", "debit", "法人税等"),
    Line(0x40200040, "total", "credit", "当期純利益", _BEFORE_TAXES + [INCOME_TAXES]),
    Line(BROUGHT_FORWARD_LINE, "mirror", "credit", "前期繰越利益", [BROUGHT_FORWARD_ASSET]),
]

MANUFACTURING_LAYOUT = [
    _section(0x20800000, "debit", "材料費"),
    _section(0x20400000, "debit", "労務費"),
    _section(0x20200000, "debit", "製造経費"),
    Line(0x20080000, "total", "debit", "当期総製造費用", _PRODUCTION),
    _section(0x20108000, "debit", "期首仕掛品棚卸高"),
    Line(0x20100008, "total", "debit", "合計", _PRODUCTION + [0x20108000]),
    _section(0x20102000, "credit", "期末仕掛品棚卸高"),
    Line(COST_OF_GOODS_MANUFACTURED, "cogm", "debit", "当期製品製造原価"),
]

STATEMENTS = [
    ("貸借対照表", BALANCE_SHEET_LAYOUT),
    ("損益計算書", INCOME_STATEMENT_LAYOUT),
    ("製造原価報告書", MANUFACTURING_LAYOUT),
]


def _walk(lines):
    for line in lines:
        yield line
        yield from _walk(line.children)


ALL_LINES = [line for _, layout in STATEMENTS for line in _walk(layout)]
LINE_BY_CODE = {line.code: line for line in ALL_LINES}
# Lines a summary row (kind 2) can carry.
SUMMARY_CODES = {line.code for line in ALL_LINES if line.role in ("heading", "section", "total", "mirror")}
# Where an item can belong: the sections and the income-tax range.
LEAF_CODES = [line.code for line in ALL_LINES if line.role in ("section", "taxes")]
# Every code an item's nature may hold all bits of only when its section does too.
CONTAINMENT_CODES = [line.code for line in ALL_LINES if line.role != "cogm"]
SCHEDULE_PLUS = _PRODUCTION + [0x20108000]
SCHEDULE_MINUS = [0x20102000]


def holds(nature, code):
    return nature & code == code


def leaves_of(nature):
    found = []
    for code in LEAF_CODES:
        if not holds(nature, code):
            continue
        if code == INCOME_TAXES and nature in INCOME_TAXES_EXCLUDED:
            continue
        found.append(code)
    return found


# ---------------------------------------------------------------------------------------------
# Amounts: exact, in ten-thousandths.

BOOK_AMOUNT = re.compile(r"^(\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d{1,4}))?$")
JSON_AMOUNT = re.compile(r"^-?\d+(?:\.\d{1,4})?$")


def parse_book_amount(text):
    match = BOOK_AMOUNT.match(text)
    if not match:
        raise ValueError(f'"{text}" is not an amount (digits, optional comma groups, up to 4 decimals)')
    whole = int(match.group(1).replace(",", ""))
    fraction = (match.group(2) or "").ljust(4, "0")
    return whole * SCALE + int(fraction or "0")


def parse_json_amount(text):
    if not isinstance(text, str) or not JSON_AMOUNT.match(text):
        raise ValueError(f"{json.dumps(text, ensure_ascii=False)} is not an amount")
    negative = text.startswith("-")
    whole, _, fraction = text.lstrip("-").partition(".")
    value = int(whole) * SCALE + int(fraction.ljust(4, "0") or "0")
    return -value if negative else value


def format_json_amount(value):
    sign = "-" if value < 0 else ""
    whole, fraction = divmod(abs(value), SCALE)
    text = f"{sign}{whole}"
    if fraction:
        text += "." + f"{fraction:04d}".rstrip("0")
    return text


def show_amount(value):
    """For people: comma groups, decimals only where there are any."""
    sign = "-" if value < 0 else ""
    whole, fraction = divmod(abs(value), SCALE)
    text = f"{sign}{whole:,}"
    if fraction:
        text += "." + f"{fraction:04d}".rstrip("0")
    return text


def cp932_bytes(text):
    try:
        return len(text.encode("cp932"))
    except UnicodeEncodeError:
        return None


def display_width(text):
    return sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in text)


def pad(text, width, right=False):
    gap = " " * max(0, width - display_width(text))
    return gap + text if right else text + gap


# ---------------------------------------------------------------------------------------------
# Books.


class Account:
    def __init__(self, code, kind, side, nature, name, alt_name, no_section, where):
        self.code = code
        self.kind = kind
        self.side = side
        self.nature = nature
        self.name = name
        self.alt_name = alt_name
        self.no_section = no_section
        self.where = where
        self.debit = [0] * SLOTS
        self.credit = [0] * SLOTS

    @property
    def listed(self):
        return self.kind in KINDS_LISTED


class Entry:
    def __init__(self, period, debit, credit, amount, memo, where):
        self.period = period
        self.debit = debit
        self.credit = credit
        self.amount = amount
        self.memo = memo
        self.where = where


class Book:
    def __init__(self):
        self.settings = {}
        self.accounts = []
        self.entries = []
        self.files = []


def _integer(text, where):
    try:
        return int(text)
    except ValueError:
        raise BookError(f"{where}: {text!r} is not a whole number") from None


def _yes_no(text, where):
    if text in ("yes", "true"):
        return True
    if text in ("no", "false"):
        return False
    raise BookError(f"{where}: expected yes or no, found {text!r}")


def _read_lines(path):
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, 1):
            line = raw.rstrip("\n").rstrip("\r")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            yield f"{os.path.basename(path)}:{number}", line


def read_book(path, book=None):
    book = book or Book()
    book.files.append(os.path.basename(path))
    part = None
    for where, line in _read_lines(path):
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            part = stripped[1:-1]
            if part not in ("data set", "accounts", "journal"):
                raise BookError(f"{where}: unknown part [{part}]")
            continue
        if part == "data set":
            key, eq, value = stripped.partition("=")
            if not eq:
                raise BookError(f"{where}: expected key = value")
            book.settings[key.strip()] = (value.strip(), where)
        elif part == "accounts":
            book.accounts.append(_read_account(stripped, where))
        elif part == "journal":
            book.entries.append(_read_entry(stripped, where))
        else:
            raise BookError(f"{where}: text before the first [part]")
    return book


def _read_account(text, where):
    fields = text.split()
    if len(fields) < 5:
        raise BookError(f"{where}: an account needs code, kind, side, nature and name")
    code_text, kind_text, side, nature_text, name = fields[:5]
    code = _integer(code_text, where)
    kind = _integer(kind_text, where)
    if not re.fullmatch(r"0x[0-9a-fA-F]{1,8}", nature_text):
        raise BookError(f"{where}: the nature {nature_text!r} is not 0x and 1 to 8 hex digits")
    nature = int(nature_text, 16)
    if side not in ("debit", "credit"):
        raise BookError(f"{where}: side must be debit or credit, found {side!r}")
    alt_name = ""
    no_section = False
    for extra in fields[5:]:
        if extra.startswith("alt="):
            alt_name = extra[4:]
        elif extra == "nosection":
            no_section = True
        else:
            raise BookError(f"{where}: unknown column {extra!r} (alt=NAME or nosection)")
    return Account(code, kind, side, nature, name, alt_name, no_section, where)


def _read_entry(text, where):
    fields = text.split(None, 4)
    if len(fields) < 4:
        raise BookError(f"{where}: an entry needs period, debit account, credit account and amount")
    period, debit, credit, amount = fields[:4]
    memo = fields[4] if len(fields) > 4 else ""
    if amount != "auto":
        try:
            amount = parse_book_amount(amount)
        except ValueError as error:
            raise BookError(f"{where}: {error}") from None
    return Entry(period, debit, credit, amount, memo, where)


def read_app(path):
    app = {"users": [], "dataSets": [], "fixtures": []}
    for where, line in _read_lines(path):
        key, eq, value = line.partition("=")
        key, value = key.strip(), value.strip()
        if not eq:
            raise BookError(f"{where}: expected key = value")
        if key == "user":
            fields = value.split()
            user = {"id": fields[0]}
            for extra in fields[1:]:
                name, _, number = extra.partition("=")
                if name not in ("selectNo1", "selectNo2"):
                    raise BookError(f"{where}: unknown user field {name!r}")
                user[name] = _integer(number, where)
            app["users"].append(user)
        elif key == "dataSet":
            app["dataSets"].append(value)
        elif key == "fixture":
            match = re.fullmatch(r"(\S+)\s+(\S+)\s*\+\s*(\S+)", value)
            if not match:
                raise BookError(f"{where}: fixture = FILE.json  ID + ADDITION.txt")
            app["fixtures"].append(match.groups())
        elif key in ("packageName", "link.initiate", "link.expSysLink", "folders.output",
                     "folders.settings", "currentUser"):
            app[key] = value
        else:
            raise BookError(f"{where}: unknown key {key!r}")
    return app


# ---------------------------------------------------------------------------------------------
# Posting.


class DataSet:
    def __init__(self, book):
        self.book = book
        settings = dict(book.settings)

        def take(key, default=None):
            if key in settings:
                return settings.pop(key)
            if default is None:
                raise BookError(f"{book.files[0]}: [data set] needs {key}")
            return default, book.files[0]

        self.id, _ = take("id")
        self.number = _integer(*take("number"))
        self.company, _ = take("company", "")
        fiscal, where = take("fiscal")
        match = re.fullmatch(r"(\d{4})-(\d{2})-(\d{2})\s*\.\.\s*(\d{4})-(\d{2})-(\d{2})", fiscal)
        if not match:
            raise BookError(f"{where}: fiscal = yyyy-mm-dd .. yyyy-mm-dd")
        parts = [int(p) for p in match.groups()]
        self.fiscal_start = datetime.date(*parts[:3])
        self.fiscal_end = datetime.date(*parts[3:])
        closing_day, where = take("closingDay", "none")
        self.closing_day = None if closing_day == "none" else _integer(closing_day, where)
        self.cost_report = _yes_no(*take("costOfGoodsManufactured", "no"))
        self.interim_closing = _yes_no(*take("interimClosing", "no"))
        self.intro_month = _integer(*take("introMonth", "0"))
        self.companies_act = _yes_no(*take("companiesAct", "no"))
        self.tax_readable = _yes_no(*take("consumptionTax.readable", "yes"))
        self.tax_flag = _yes_no(*take("consumptionTax.flag", "no"))
        for key, (_, where) in settings.items():
            raise BookError(f"{where}: unknown setting {key!r}")
        self.accounts = book.accounts
        self._post()

    # Fiscal month of a date: months close on the closing day, so a later day counts toward the
    # next month.
    def _month_of(self, day):
        def label(d):
            year, month = d.year, d.month
            if self.closing_day is not None and self.closing_day < 31 and d.day > self.closing_day:
                month += 1
            return year * 12 + month

        return label(day) - label(self.fiscal_start) + 1

    def slot_of(self, period, where):
        if period == "opening":
            return SLOT_OPENING
        if period == "closing":
            return SLOT_CLOSING
        if period == "interim":
            return SLOT_INTERIM
        try:
            if re.fullmatch(r"\d{4}-\d{2}", period):
                day = datetime.date(int(period[:4]), int(period[5:]), 1)
                if self.closing_day is not None and self.closing_day < 31:
                    day = day.replace(day=min(self.closing_day, 28))
            else:
                day = datetime.date.fromisoformat(period)
        except ValueError:
            raise BookError(f"{where}: {period!r} is not opening, closing, interim, yyyy-mm or yyyy-mm-dd") from None
        if re.fullmatch(r"\d{4}-\d{2}-\d{2}", period) and not (self.fiscal_start <= day <= self.fiscal_end):
            raise BookError(f"{where}: {period} is outside the fiscal year")
        slot = self._month_of(day)
        if not 1 <= slot <= LAST_MONTH:
            raise BookError(f"{where}: {period} is outside the fiscal year")
        return slot

    def _find(self, token, where):
        if token == "-":
            return None
        matches = [a for a in self.accounts if a.kind != KIND_SUMMARY
                   and (str(a.code) == token or a.name == token)]
        if not matches:
            raise BookError(f"{where}: no account {token!r} to post to (heading and total rows take no entries)")
        if len(matches) > 1:
            raise BookError(f"{where}: {token!r} names more than one account; use its code")
        return matches[0]

    def _post(self):
        codes = {}
        names = {}
        for account in self.accounts:
            if account.code in codes:
                raise BookError(f"{account.where}: code {account.code} is also used at {codes[account.code]}")
            codes[account.code] = account.where
            if account.kind != KIND_SUMMARY:
                if account.name in names:
                    raise BookError(f"{account.where}: name {account.name} is also used at {names[account.name]}")
                names[account.name] = account.where
        automatic = {}
        for entry in self.book.entries:
            slot = self.slot_of(entry.period, entry.where)
            debit = self._find(entry.debit, entry.where)
            credit = self._find(entry.credit, entry.where)
            if debit is None and credit is None:
                raise BookError(f"{entry.where}: an entry needs at least one account")
            one_sided = debit is None or credit is None
            other = debit or credit
            if one_sided and slot != SLOT_OPENING and other.kind != KIND_NO_ROW:
                raise BookError(f"{entry.where}: '-' (no counterpart) is for opening balances and memo accounts")
            if entry.amount == "auto":
                if debit is None or debit.nature != COST_OF_GOODS_MANUFACTURED or credit is None:
                    raise BookError(f"{entry.where}: auto is the transfer to 当期製品製造原価 (debit) from "
                                    f"the manufacturing accounts' counterpart (credit)")
                if slot in automatic:
                    raise BookError(f"{entry.where}: a second automatic transfer in the same period "
                                    f"(first at {automatic[slot][0].where})")
                automatic[slot] = (entry, debit, credit)
                continue
            if debit is not None:
                debit.debit[slot] += entry.amount
            if credit is not None:
                credit.credit[slot] += entry.amount
        # The transfer carries each period's cost of goods manufactured into the income statement.
        for slot, (entry, cogm, counterpart) in sorted(automatic.items()):
            amount = schedule_net(self.accounts, slot)
            if amount >= 0:
                cogm.debit[slot] += amount
                counterpart.credit[slot] += amount
            else:
                cogm.credit[slot] -= amount
                counterpart.debit[slot] -= amount
        for account in self.accounts:
            if account.kind == KIND_SUMMARY:
                fill_summary_row(account, self.accounts, account.where)

    def to_json(self):
        return {
            "id": self.id,
            "number": self.number,
            "company": self.company,
            "fiscalStart": int(self.fiscal_start.strftime("%Y%m%d")),
            "fiscalEnd": int(self.fiscal_end.strftime("%Y%m%d")),
            **({"closingDay": self.closing_day} if self.closing_day is not None else {}),
            "costOfGoodsManufactured": self.cost_report,
            "interimClosing": self.interim_closing,
            "introMonth": self.intro_month,
            "companiesAct": self.companies_act,
            "consumptionTax": {"readable": self.tax_readable, "flag": self.tax_flag},
            **({"saved": self.saved} if getattr(self, "saved", None) else {}),
            "accounts": [
                {
                    "code": a.code,
                    "name": a.name,
                    "altName": a.alt_name,
                    "kind": a.kind,
                    "side": a.side,
                    "nature": f"0x{a.nature:08x}",
                    "set0": {"debit": [format_json_amount(v) for v in a.debit],
                             "credit": [format_json_amount(v) for v in a.credit]},
                }
                for a in self.accounts
            ],
        }


def items_of(accounts, codes):
    """The listed items a line adds up: every item holding all bits of any of the codes."""
    return [a for a in accounts if a.listed and any(holds(a.nature, code) for code in codes)
            and not (INCOME_TAXES in codes and a.nature in INCOME_TAXES_EXCLUDED)]


def members_of(line, accounts):
    if line.role == "mirror":
        return [a for a in accounts if a.listed and a.nature == BROUGHT_FORWARD_ASSET]
    return items_of(accounts, line.members)


def schedule_net(accounts, slot):
    """Net debit of the schedule's accounts in one period: production costs plus opening work in
    process less closing work in process."""
    total = 0
    for account in items_of(accounts, SCHEDULE_PLUS) + items_of(accounts, SCHEDULE_MINUS):
        total += account.debit[slot] - account.credit[slot]
    return total


def fill_summary_row(row, accounts, where):
    line = LINE_BY_CODE.get(row.nature)
    if line is None or row.nature not in SUMMARY_CODES:
        raise BookError(f"{where}: a heading or total row (kind 2) needs the code of a statement line; "
                        f"0x{row.nature:08x} is none")
    if row.side != line.side:
        raise BookError(f"{where}: {line.label} (0x{line.code:08x}) is a {line.side}-side line")
    members = members_of(line, accounts)
    if line.role == "mirror" and len(members) != 1:
        raise BookError(f"{where}: the brought-forward line needs exactly one account coded "
                        f"0x{BROUGHT_FORWARD_ASSET:08x}")
    for slot in range(SLOTS):
        row.debit[slot] = sum(m.debit[slot] for m in members)
        row.credit[slot] = sum(m.credit[slot] for m in members)


# ---------------------------------------------------------------------------------------------
# Checks on a written data set: they read the JSON, so a file edited by hand is caught as well.


def accounts_from_json(data_set, book, problems):
    """Accounts as the stand-in would read them; problems with names and amounts are noted."""
    flags = {a.code: a.no_section for a in book.accounts} if book else {}
    accounts = []
    for index, item in enumerate(data_set.get("accounts", [])):
        path = f"{data_set.get('id')}: accounts[{index}] ({item.get('code')})"
        for key in ("name", "altName"):
            text = item.get(key, "")
            size = cp932_bytes(text)
            if size is None:
                problems.append(f"{path}.{key}: {text!r} has a character with no code page 932 form")
            elif size > NAME_MAX_BYTES:
                problems.append(f"{path}.{key}: {text!r} is {size} bytes in code page 932, longer than "
                                f"{NAME_MAX_BYTES}")
        try:
            nature = int(item["nature"], 16)
        except (KeyError, ValueError):
            problems.append(f"{path}.nature: not a hex code")
            nature = 0
        account = Account(item.get("code"), item.get("kind", 0), item.get("side", "credit"), nature,
                          item.get("name", ""), item.get("altName", ""), flags.get(item.get("code"), False),
                          path)
        for column in ("debit", "credit"):
            values = item.get("set0", {}).get(column, [])
            if len(values) != SLOTS:
                problems.append(f"{path}.set0.{column}: {len(values)} slots, not {SLOTS}")
            target = getattr(account, column)
            for slot, text in enumerate(values[:SLOTS]):
                try:
                    target[slot] = parse_json_amount(text)
                except ValueError as error:
                    problems.append(f"{path}.set0.{column}[{slot}]: {error}")
                    continue
                if target[slot] < 0:
                    problems.append(f"{path}.set0.{column}[{slot}]: a period's total postings are never negative")
        if "set1" in item:
            problems.append(f"{path}: set1 is left out so that it repeats set0")
        accounts.append(account)
    return accounts


def check_data_set(data_set, book):
    problems = []
    accounts = accounts_from_json(data_set, book, problems)
    listed = [a for a in accounts if a.listed]
    intro = data_set.get("introMonth", 0)

    # Double entry: every period's debits equal its credits over the listed items.
    for slot in range(SLOTS):
        debits = sum(a.debit[slot] for a in listed)
        credits = sum(a.credit[slot] for a in listed)
        if debits != credits:
            problems.append(f"{data_set['id']}: slot {slot}: debits {show_amount(debits)} ≠ credits "
                            f"{show_amount(credits)}")

    # Headings and totals equal their members, and each line is carried by one row only.
    seen = {}
    for account in accounts:
        if account.kind == KIND_SUMMARY:
            line = LINE_BY_CODE.get(account.nature)
            if line is None or account.nature not in SUMMARY_CODES:
                problems.append(f"{account.where}: kind 2 with 0x{account.nature:08x}, which is no statement line")
                continue
            if account.nature in seen:
                problems.append(f"{account.where}: 0x{account.nature:08x} is already carried by {seen[account.nature]}")
            seen[account.nature] = account.where
            if account.side != line.side:
                problems.append(f"{account.where}: {line.label} is a {line.side}-side line")
            members = members_of(line, accounts)
            for column in ("debit", "credit"):
                for slot in range(SLOTS):
                    expected = sum(getattr(m, column)[slot] for m in members)
                    actual = getattr(account, column)[slot]
                    if expected != actual:
                        problems.append(f"{account.where} {account.name}: {column}[{slot}] "
                                        f"{show_amount(actual)} does not equal its members' "
                                        f"{show_amount(expected)}")
        elif account.listed and account.nature in SUMMARY_CODES:
            problems.append(f"{account.where}: an item coded exactly like the line 0x{account.nature:08x}")

    # Every item belongs to one section, and holds no other line's bits by accident.
    for account in listed:
        leaves = leaves_of(account.nature)
        if account.no_section:
            if leaves:
                problems.append(f"{account.where}: marked nosection but belongs to 0x{leaves[0]:08x}")
            continue
        if len(leaves) != 1:
            names = ", ".join(f"0x{c:08x}" for c in leaves) or "none"
            problems.append(f"{account.where} {account.name}: belongs to {len(leaves)} sections ({names})")
            continue
        expected = {c for c in CONTAINMENT_CODES if holds(leaves[0], c)}
        actual = {c for c in CONTAINMENT_CODES if holds(account.nature, c)}
        for code in sorted(actual - expected):
            problems.append(f"{account.where} {account.name}: also holds the bits of 0x{code:08x}")

    # The schedule's last line is the income statement's cost of goods manufactured.
    if data_set.get("costOfGoodsManufactured"):
        cogm = [a for a in listed if a.nature == COST_OF_GOODS_MANUFACTURED]
        if len(cogm) != 1:
            problems.append(f"{data_set['id']}: {len(cogm)} accounts coded 0x{COST_OF_GOODS_MANUFACTURED:08x}")
        else:
            for slot in range(SLOTS):
                expected = schedule_net(accounts, slot)
                actual = cogm[0].debit[slot] - cogm[0].credit[slot]
                if expected != actual:
                    problems.append(f"{data_set['id']}: slot {slot}: 当期製品製造原価 {show_amount(actual)} ≠ "
                                    f"the schedule's {show_amount(expected)}")

    # Periods: the income statement starts empty unless bookkeeping began during the year; months
    # before the introduction month are empty; the interim slot is used only with interim closing.
    for account in accounts:
        if account.kind == KIND_SUMMARY:
            continue
        used = [s for s in range(SLOTS) if account.debit[s] or account.credit[s]]
        if intro == 0 and not account.nature & BALANCE_SHEET and SLOT_OPENING in used:
            problems.append(f"{account.where}: brought forward on an income or manufacturing account")
        if intro > 0 and any(1 <= s < intro for s in used):
            problems.append(f"{account.where}: postings before the introduction month {intro}")
        if not data_set.get("interimClosing") and SLOT_INTERIM in used:
            problems.append(f"{account.where}: interim adjustment without interim closing")

    # Assets = liabilities + net assets + net income, at the end of every view.
    for view in views_of(data_set):
        assets, liabilities, net_assets, net_income = identity_parts(accounts, view, intro)
        if assets != liabilities + net_assets + net_income:
            problems.append(f"{data_set['id']} {view.label}: assets {show_amount(assets)} ≠ liabilities "
                            f"{show_amount(liabilities)} + net assets {show_amount(net_assets)} + net income "
                            f"{show_amount(net_income)}")
    return problems


# ---------------------------------------------------------------------------------------------
# Views: how the program reads a period range.


class View:
    def __init__(self, label, start, end, closing, interim):
        self.label = label
        self.start = start
        self.end = end
        self.closing = closing
        self.interim = interim


def views_of(data_set):
    # The interim adjustment joins only ranges that end with month 6, never the whole year.
    views = [View("通期 (1〜12月 + 決算整理)", 1, LAST_MONTH, True, False)]
    if data_set.get("interimClosing"):
        views.append(View("中間期 (1〜6月 + 中間整理)", 1, INTERIM_END_MONTH, False, True))
    return views


def starts_at_beginning(start, intro):
    return start <= intro if intro else start == 1


def figures(account, view, intro, side=None):
    """Opening, movement and closing as the program computes them, on the given side."""
    debit_side = (side or account.side) == "debit"
    if account.nature & BALANCE_SHEET:
        debits, credits = sum(account.debit[:view.start]), sum(account.credit[:view.start])
    elif starts_at_beginning(view.start, intro):
        debits, credits = account.debit[SLOT_OPENING], account.credit[SLOT_OPENING]
    else:
        debits = credits = 0
    opening = debits - credits if debit_side else credits - debits
    slots = list(range(view.start, view.end + 1))
    if view.closing:
        slots.append(SLOT_CLOSING)
    if view.interim:
        slots.append(SLOT_INTERIM)
    debits = sum(account.debit[s] for s in slots)
    credits = sum(account.credit[s] for s in slots)
    closing = opening + (debits - credits if debit_side else credits - debits)
    return opening, closing - opening, closing


def identity_parts(accounts, view, intro):
    def total(codes, side):
        return sum(figures(a, view, intro, side)[2] for a in items_of(accounts, codes))

    net_income = sum(figures(a, view, intro, "credit")[2] for a in accounts
                     if a.listed and a.nature & INCOME_STATEMENT and not a.nature & BALANCE_SHEET)
    return (total([0x80800000], "debit"), total([0x80400000], "credit"), total([0x80200000], "credit"),
            net_income)


# ---------------------------------------------------------------------------------------------
# Output.


def write_json(app, data_sets):
    """standin.json with a fixed layout, so that regeneration is byte-identical."""
    dump = lambda value: json.dumps(value, ensure_ascii=False)
    out = ["{"]
    out.append(f'  "packageName": {dump(app.get("packageName", "Kivora"))},')
    out.append(f'  "link": {{ "initiate": {int(app.get("link.initiate", 0))}, '
               f'"expSysLink": {int(app.get("link.expSysLink", 0))} }},')
    out.append('  "folders": {')
    out.append(f'    "output": {dump(app.get("folders.output", ""))},')
    out.append(f'    "settings": {dump(app.get("folders.settings", ""))}')
    out.append("  },")
    out.append(f'  "currentUser": {dump(app.get("currentUser", ""))},')
    users = ", ".join("{ " + ", ".join(f"{dump(k)}: {dump(v)}" for k, v in u.items()) + " }"
                      for u in app["users"])
    out.append(f'  "users": [ {users} ],')
    out.append('  "dataSets": [')
    for index, data_set in enumerate(data_sets):
        d = data_set.to_json()
        out.append("    {")
        head = [k for k in d if k != "accounts"]
        pairs = [f"{dump(k)}: {dump(d[k])}" if k != "consumptionTax" else
                 f'"consumptionTax": {{ "readable": {dump(d[k]["readable"])}, "flag": {dump(d[k]["flag"])} }}'
                 for k in head]
        for start in range(0, len(pairs), 3):
            out.append("      " + ", ".join(pairs[start:start + 3]) + ",")
        out.append('      "accounts": [')
        for position, a in enumerate(d["accounts"]):
            last = position == len(d["accounts"]) - 1
            out.append(f'        {{ "code": {a["code"]}, "name": {dump(a["name"])}, "altName": {dump(a["altName"])}, '
                       f'"kind": {a["kind"]}, "side": {dump(a["side"])}, "nature": {dump(a["nature"])},')
            out.append(f'          "set0": {{ "debit": {dump(a["set0"]["debit"])},')
            out.append(f'                    "credit": {dump(a["set0"]["credit"])} }} }}' + ("" if last else ","))
        out.append("      ]")
        out.append("    }" + ("" if index == len(data_sets) - 1 else ","))
    out.append("  ]")
    out.append("}")
    text = "\n".join(out) + "\n"
    json.loads(text)  # the layout above must stay JSON
    return text


def write_summary(data_sets):
    out = [
        "Sample companies: opening balance, movement and closing balance per account, as the export",
        "program computes them from standin.json (exact amounts; the export may show whole yen only).",
        "Generated by standin/tools/make_sample.py from standin/sample/books/. Do not edit.",
        "Check: assets = liabilities + net assets + net income (the year's income stays in the income",
        "statement; it is not closed into retained earnings).",
        "[借] / [貸]: an item whose side differs from its section's; its amount is on its own side, so it",
        "counts against the section (自己株式 lowers net assets, 期末製品棚卸高 lowers cost of sales).",
    ]
    for data_set in data_sets:
        d = data_set.to_json()
        accounts = data_set.accounts
        for view in views_of(d):
            out.append("")
            out.append("=" * (LABEL_WIDTH + 3 * AMOUNT_WIDTH))
            out.append(f"{d['id']}  {d['company']}  {data_set.fiscal_start}〜{data_set.fiscal_end}"
                       f"  introMonth {d['introMonth']}")
            out.append(view.label)
            out.append("=" * (LABEL_WIDTH + 3 * AMOUNT_WIDTH))
            for title, layout in STATEMENTS:
                if title == "製造原価報告書" and not d["costOfGoodsManufactured"]:
                    continue
                out.append("")
                out.append(pad(title, LABEL_WIDTH) + "".join(pad(h, AMOUNT_WIDTH, True)
                                                             for h in ("期首残高", "期中増減", "期末残高")))
                _summary_lines(out, layout, accounts, view, d["introMonth"], 0)
            extra = [a for a in accounts if a.listed and a.no_section]
            if extra:
                out.append("")
                out.append("In no section (listed nowhere)")
                for a in extra:
                    out.append(_figure_line(f"{a.code} {a.name}", figures(a, view, d["introMonth"]), 2))
            memo = [a for a in accounts if a.kind == KIND_NO_ROW]
            if memo:
                out.append("")
                out.append("Memo accounts (kind 1, no row)")
                for a in memo:
                    out.append(_figure_line(f"{a.code} {a.name}", figures(a, view, d["introMonth"]), 2))
            assets, liabilities, net_assets, net_income = identity_parts(accounts, view, d["introMonth"])
            out.append("")
            out.append(f"資産 {show_amount(assets)} = 負債 {show_amount(liabilities)} + 純資産 "
                       f"{show_amount(net_assets)} + 当期純利益 {show_amount(net_income)}"
                       + ("" if assets == liabilities + net_assets + net_income else "   *** DOES NOT HOLD ***"))
    return "\n".join(out) + "\n"


LABEL_WIDTH = 56
AMOUNT_WIDTH = 18


def _figure_line(label, values, indent):
    return pad(" " * indent + label, LABEL_WIDTH) + "".join(pad(show_amount(v), AMOUNT_WIDTH, True) for v in values)


def _item_label(account, section_side):
    marker = "" if account.side == section_side else (" [借]" if account.side == "debit" else " [貸]")
    return f"{account.code} {account.name}{marker}"


def _row_of(accounts, code):
    for account in accounts:
        if account.nature == code:
            return account
    return None


def _summary_lines(out, layout, accounts, view, intro, depth):
    indent = 2 * depth + 2
    for line in layout:
        row = _row_of(accounts, line.code)
        if line.role in ("heading", "section", "taxes"):
            if line.role != "taxes" and row is None and not items_of(accounts, line.members):
                continue
            label = row.name if row is not None else line.label
            out.append(" " * indent + f"{label}  (0x{line.code:08x})")
            if line.role == "heading":
                _summary_lines(out, line.children, accounts, view, intro, depth + 1)
            else:
                for a in accounts:
                    if a.listed and not a.no_section and leaves_of(a.nature) == [line.code]:
                        out.append(_figure_line(_item_label(a, line.side), figures(a, view, intro), indent + 2))
            if row is not None:
                label = row.alt_name or row.name
                out.append(_figure_line(f"{row.code} {label}", figures(row, view, intro), indent))
        elif line.role in ("total", "mirror"):
            if row is not None:
                out.append(_figure_line(f"{row.code} {row.alt_name or row.name}  (0x{line.code:08x})",
                                        figures(row, view, intro), indent))
        elif line.role == "cogm" and row is not None:
            out.append(_figure_line(f"{row.code} {row.name}  (0x{line.code:08x})", figures(row, view, intro),
                                    indent))


# ---------------------------------------------------------------------------------------------


# The saved statement texts of a data set, each in a file beside its book, written as the
# accounting application keeps them: lines ended by CR LF.
SAVED_TEXTS = (("statement", "statement.txt"), ("notesSettings", "notes-settings.txt"), ("notesText", "notes.txt"))


def read_saved(books_dir, book_name):
    stem = os.path.splitext(book_name)[0]
    saved = {}
    for key, suffix in SAVED_TEXTS:
        path = os.path.join(books_dir, f"{stem}.{suffix}")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                text = file.read()
            if cp932_bytes(text) is None:
                raise BookError(f"{path}: a character has no code page 932 form")
            saved[key] = text.replace("\r\n", "\n").replace("\n", "\r\n")
    return saved


def build(books_dir):
    """Every file the books make: {file name: (text, {data-set id: the Book it came from})}."""
    app = read_app(os.path.join(books_dir, "app.txt"))
    data_sets = [DataSet(read_book(os.path.join(books_dir, name))) for name in app["dataSets"]]
    for data_set, name in zip(data_sets, app["dataSets"]):
        data_set.saved = read_saved(books_dir, name)
    source = {d.id: name for d, name in zip(data_sets, app["dataSets"])}
    files = {"standin.json": (write_json(app, data_sets), {d.id: d.book for d in data_sets}),
             "summary.txt": (write_summary(data_sets), {})}
    for file_name, data_id, addition in app["fixtures"]:
        if data_id not in source:
            raise BookError(f"app.txt: fixture {file_name} names no data set {data_id}")
        variant = []
        for data_set in data_sets:
            if data_set.id == data_id:
                book = read_book(os.path.join(books_dir, source[data_id]))
                saved = data_set.saved
                data_set = DataSet(read_book(os.path.join(books_dir, addition), book))
                data_set.saved = saved
            variant.append(data_set)
        files[file_name] = (write_json(app, variant), {d.id: d.book for d in variant})
    return files


def check_text(text, books, name):
    try:
        content = json.loads(text)
    except ValueError as error:
        return [f"{name}: not JSON ({error})"]
    problems = []
    for data_set in content.get("dataSets", []):
        book = books.get(data_set.get("id"))
        if book is None:
            problems.append(f"{name}: data set {data_set.get('id')} comes from no book")
            continue
        problems += [f"{name}: {p}" for p in check_data_set(data_set, book)]
    return problems


def verify_file(path, files):
    """Checks a written JSON file against the books of the file of the same name."""
    name = os.path.basename(path)
    if name not in files or not name.endswith(".json"):
        return [f"{path}: the books make no file of this name"]
    try:
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
    except (OSError, UnicodeDecodeError) as error:
        return [f"{path}: {error}"]
    return check_text(text, files[name][1], name)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--books", default=BOOKS_DIR, help="folder of app.txt and the books")
    parser.add_argument("--out", default=SAMPLE_DIR, help="where the files are written (default standin/sample)")
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder, compare with the files in --out, check them")
    parser.add_argument("--verify", nargs="+", metavar="FILE", help="only check these JSON files")
    args = parser.parse_args(argv)
    problems = []
    try:
        files = build(args.books)
        if args.verify:
            for path in args.verify:
                problems += verify_file(path, files)
        elif args.check:
            with tempfile.TemporaryDirectory() as folder:
                for name, (text, _) in files.items():
                    fresh = os.path.join(folder, name)
                    with open(fresh, "w", encoding="utf-8", newline="\n") as handle:
                        handle.write(text)
                    kept = os.path.join(args.out, name)
                    try:
                        with open(kept, "rb") as a, open(fresh, "rb") as b:
                            same = a.read() == b.read()
                    except OSError:
                        same = False
                    if not same:
                        problems.append(f"{kept} differs from what the books make (run standin/tools/make_sample.py)")
            for name in files:
                if name.endswith(".json"):
                    problems += verify_file(os.path.join(args.out, name), files)
        else:
            # Books that do not add up are refused before anything is written.
            for name, (text, books) in files.items():
                if name.endswith(".json"):
                    problems += check_text(text, books, name)
            if not problems:
                os.makedirs(args.out, exist_ok=True)
                for name, (text, _) in files.items():
                    with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as handle:
                        handle.write(text)
    except BookError as error:
        print(f"make_sample: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"make_sample: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
