#!/usr/bin/env python3
"""Writes a standin.json whose selected data set is a made-up trading company with a chosen
number of accounts: the heading and total rows of the balance sheet and income statement, then
items spread in turn over current assets, current liabilities, sales and selling expenses, each
with amounts in every month (some in all 15 slots). Every item sits in exactly one statement
section, so an export shows no message box on the way.

    python3 standin/tools/make_book.py --accounts 10000 --out DIR/standin.json \
        [--folder 'Z:\\tmp\\x'] [--move-next-ms N]

--folder sets both application folders (output and settings) to a Windows path; without it
they are empty, as in the tests. Python 3, standard library only.
"""
import argparse
import json
import sys

DATA_ID = "D001"
DATA_NUMBER = 1
SLOTS = 15
# Nature codes cycle through this many variants of a section's code; the low byte keeps every
# variant inside its own section and outside every other one.
NATURE_VARIANTS = 200

HEADINGS = [
    ("【資産の部】", 0x80800000, "debit"),
    ("流動資産", 0x80880000, "debit"),
    ("【負債の部】", 0x80400000, "credit"),
    ("流動負債", 0x80480000, "credit"),
    ("売上高", 0x40888000, "credit"),
    ("販売費及び一般管理費", 0x40882000, "debit"),
    ("《売上総利益》", 0x40880008, "credit"),
    ("《営業利益》", 0x40880000, "credit"),
]

SECTIONS = [
    ("売掛金", 0x80880001, "debit"),
    ("買掛金", 0x80480001, "credit"),
    ("売上高", 0x40888001, "credit"),
    ("広告宣伝費", 0x40882001, "debit"),
]

# Account codes: headings from 100, items from 1000; the stand-in takes codes up to 214748.
FIRST_HEADING_CODE = 100
FIRST_ITEM_CODE = 1000
MAX_ACCOUNTS = 200000


def slots(index, base, main):
    all_slots = index % 5 == 0
    values = []
    for slot in range(SLOTS):
        units = 0
        if slot <= 12 or all_slots:
            units = base + slot * 37 if main else base // 10 + slot
        fraction = units != 0 and (index + slot) % 7 == 0
        values.append(f"{units}.25" if fraction else str(units))
    return values


def account(code, name, nature, side, kind, index):
    base = 1000 + (index * 7919) % 90000
    debit_side = side == "debit"
    return {
        "code": code,
        "name": name,
        "kind": kind,
        "side": side,
        "nature": f"0x{nature:08x}",
        "set0": {"debit": slots(index, base, debit_side), "credit": slots(index, base, not debit_side)},
    }


def book(count, folder, move_next_ms):
    accounts = []
    for index, (name, nature, side) in enumerate(HEADINGS[:count]):
        accounts.append(account(FIRST_HEADING_CODE + index, name, nature, side, 2, index))
    item = 0
    while len(accounts) < count:
        name, first_nature, side = SECTIONS[item % len(SECTIONS)]
        number = item // len(SECTIONS)
        nature = first_nature + number % NATURE_VARIANTS
        accounts.append(account(FIRST_ITEM_CODE + item, f"{name}（{number}）", nature, side,
                                3 if item % 9 == 0 else 0, len(accounts)))
        item += 1
    data_set = {
        "id": DATA_ID, "number": DATA_NUMBER, "company": "株式会社ベンチ商事",
        "fiscalStart": 20240401, "fiscalEnd": 20250331, "closingDay": 31,
        "costOfGoodsManufactured": False, "companiesAct": True,
        "consumptionTax": {"readable": True, "flag": True},
        "accounts": accounts,
    }
    if move_next_ms:
        data_set["latency"] = {"moveNextMs": move_next_ms}
    return {
        "packageName": "Kivora",
        "link": {"initiate": 0, "expSysLink": 0},
        "folders": {"output": folder, "settings": folder},
        "currentUser": "u1",
        "users": [{"id": "u1", "selectNo1": 0, "selectNo2": DATA_NUMBER}],
        "dataSets": [data_set],
    }


def main():
    parser = argparse.ArgumentParser(description="Writes a standin.json with a book of N accounts.")
    parser.add_argument("--accounts", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--folder", default="")
    parser.add_argument("--move-next-ms", type=int, default=0)
    args = parser.parse_args()
    if not 1 <= args.accounts <= MAX_ACCOUNTS:
        sys.exit(f"make_book: --accounts must be 1..{MAX_ACCOUNTS}")
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(book(args.accounts, args.folder, args.move_next_ms), out, ensure_ascii=False,
                  separators=(",", ":"))


if __name__ == "__main__":
    main()
