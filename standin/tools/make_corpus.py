#!/usr/bin/env python3
"""Writes the stand-in books of standin/corpus/: small companies that look like real ones and
that each show something the checking tools must cope with.

    python3 standin/tools/make_corpus.py standin/corpus

- extension-characters (D031): a manufacturer whose company name, account names and notes use
  code page 932's NEC and IBM extensions (㈱ ㈲ ① ⑳ Ⅰ № 﨑 髙), half-width katakana, a
  backslash and a tilde, and names at and over the 30-byte limit of an account name. Ties out.
- trillions (D032): a trader whose totals run to trillions of yen and whose single accounts sit
  at the books' limit (99,999,999,999,999 yen, the most the aggregation adds up to), positive
  and negative. Ties out.
- unbalanced (D033): a limited company whose balance sheet does not balance and whose net income
  differs from its steps. Does not tie out; the differences are named.

books.txt beside them lists each book with its data set number and the tool's expected exit
code. Python 3, standard library only.
"""
import json
import os
import sys

SLOTS = 15
OPENING = 0   # brought forward
MONTH = 1     # the first month of the fiscal year


def account(code, name, nature, side, amount, kind=0, alt="", opening=False):
    """One account whose balance is amount (yen, a string or int): brought forward for a balance
    sheet account (opening=True), otherwise booked in the first month. A negative balance is
    booked on the other side."""
    debit, credit = ["0"] * SLOTS, ["0"] * SLOTS
    value = int(amount)
    slot = OPENING if opening else MONTH
    increases = debit if side == "debit" else credit
    decreases = credit if side == "debit" else debit
    (increases if value >= 0 else decreases)[slot] = str(abs(value))
    return {"code": code, "name": name, "altName": alt, "kind": kind, "side": side,
            "nature": f"0x{nature:08x}", "set0": {"debit": debit, "credit": credit}}


def heading(code, name, nature, side, amount, alt="", opening=False):
    return account(code, name, nature, side, amount, kind=2, alt=alt, opening=opening)


def retained_earnings(code, opening, income):
    """Retained earnings carried forward: the opening balance and the year's net income
    transferred in the first month."""
    entry = account(code, "繰越利益剰余金", 0x80281048, "credit", opening, opening=True)
    side = entry["set0"]["credit" if income >= 0 else "debit"]
    side[MONTH] = str(abs(income))
    return entry


def data_set(number, company, accounts, manufacturer, saved=None):
    entry = {
        "id": f"D{number:03d}", "number": number, "company": company,
        "fiscalStart": 20240401, "fiscalEnd": 20250331, "closingDay": 31,
        "costOfGoodsManufactured": manufacturer, "interimClosing": False, "introMonth": 0,
        "companiesAct": True, "consumptionTax": {"readable": True, "flag": False},
        "accounts": accounts,
    }
    if saved:
        entry["saved"] = saved
    return entry


def book(entry):
    return {
        "packageName": "Kivora",
        "link": {"initiate": 0, "expSysLink": 0},
        "folders": {"output": "", "settings": ""},
        "currentUser": "u1",
        "users": [{"id": "u1", "selectNo1": 0, "selectNo2": entry["number"]}],
        "dataSets": [entry],
    }


def manufacturer_accounts(names, figures):
    """A small manufacturer: balance sheet, income statement and the schedule of cost of goods
    manufactured. figures: assets, liabilities, net assets heading, opening retained earnings,
    net income row."""
    n = names
    f = figures
    return [
        heading(1000, "資産の部", 0x80800000, "debit", f["assets"], "資産合計", True),
        heading(1010, "流動資産", 0x80880000, "debit", f["assets"], "流動資産合計", True),
        account(111, n["cash"], 0x80880001, "debit", 700000, opening=True),
        account(151, n["receivable"], 0x80880003, "debit", 250000, opening=True),
        account(152, n["at_limit"], 0x80880004, "debit", 30000, opening=True),
        account(153, n["over_limit"], 0x80880005, "debit", 20000, opening=True),
        heading(1100, "負債の部", 0x80400000, "credit", 300000, "負債合計", True),
        heading(1110, "流動負債", 0x80480000, "credit", 300000, "流動負債合計", True),
        account(312, n["payable"], 0x80480001, "credit", 300000, opening=True),
        heading(1200, "純資産の部", 0x80200000, "credit", f["net_assets"], "純資産合計", True),
        account(411, "資本金", 0x80288000, "credit", 500000, opening=True),
        retained_earnings(434, f["retained"], f["net_income"]),
        heading(2000, "売上高", 0x40888000, "credit", 1000000),
        account(511, n["sales"], 0x40888001, "credit", 1000000),
        heading(2010, "売上原価", 0x40884000, "debit", 600000),
        account(521, "当期製品製造原価", 0x40884200, "debit", 600000),
        heading(2020, "売上総利益", 0x40880008, "credit", 400000),
        heading(2100, "販売費及び一般管理費", 0x40882000, "debit", 300000),
        account(611, n["expense"], 0x40882001, "debit", 300000),
        heading(2110, "営業利益", 0x40880000, "credit", 100000),
        heading(2220, "経常利益", 0x40800000, "credit", 100000),
        heading(2320, "税引前当期純利益", 0x40200080, "credit", 100000),
        account(831, "法人税、住民税及び事業税", 0x40200001, "debit", 50000),
        heading(2330, "当期純利益", 0x40200040, "credit", f["net_income"]),
        heading(3000, "材料費", 0x20800000, "debit", 300000),
        account(711, "材料仕入高", 0x20800001, "debit", 300000),
        heading(3100, "労務費", 0x20400000, "debit", 200000),
        account(721, "賃金", 0x20400001, "debit", 200000),
        heading(3200, "製造経費", 0x20200000, "debit", 100000),
        account(731, n["overhead"], 0x20200001, "debit", 100000),
        heading(3300, "当期総製造費用", 0x20080000, "debit", 600000),
        heading(3400, "合計", 0x20100008, "debit", 600000),
    ]


NOTES_SETTINGS = ("[NoteSettings]\r\nInputMode=1\r\n[Note_00]\r\nName=継続企業の前提\r\nDisp=1\r\n"
                  "[Note_01]\r\nName=重要な会計方針\r\nDisp=1\r\n[Note_02]\r\nName=貸借対照表\r\nDisp=1\r\n")


def note(identifier, name, lines, shown=1):
    value = "".join(f"<Line>{line}</Line>\r\n" for line in lines)
    return (f"<Note>\r\n<ID>{identifier}</ID>\r\n<Name>{name}</Name>\r\n<Kind>1</Kind>\r\n<Disp>{shown}</Disp>\r\n"
            f"<Value>\r\n{value}</Value>\r\n</Note>\r\n")


def extension_characters():
    notes = (note(1000010, "継続企業の前提に関する注記", ["該当事項はありません。"], 0) +
             note(1010010, "重要な会計方針に係る事項に関する注記", []) +
             note(1010020, "資産の評価基準及び評価方法", ["① 棚卸資産　総平均法（㈱髙﨑精機の部品を含む）",
                                                       "⑳ 有価証券　Ⅰ種・Ⅱ種とも時価法 №12 参照"]) +
             note(1060010, "貸借対照表に関する注記", []) +
             note(1060020, "担保に供している資産", ["ﾃﾞﾝｷ設備 300,000円を㈲ｻﾝﾌﾟﾙ商店の債務の担保に供しております。",
                                                  "保管先 C:\\台帳\\担保 ~ 第Ⅰ期分"]))
    names = {
        "cash": "①普通預金（髙﨑銀行）",
        "receivable": "売掛金㈲ｻﾝﾌﾟﾙ~\\",
        # Exactly 30 bytes of code page 932: eleven double-byte characters, eight half-width.
        "at_limit": "Ⅰ№⑳㈱㈲髙﨑①預け金ﾃｽﾄｱｲｳｴｵ",
        # 31 bytes: the last double-byte character does not fit and is left out.
        "over_limit": "A髙﨑①㈱㈲Ⅰ№⑳仮払金勘定科目",
        "payable": "買掛金（㈱髙﨑）",
        "sales": "製品売上高№1",
        "expense": "ｿﾌﾄｳｪｱ保守料",
        "overhead": "外注加工費（⑳工場）",
    }
    figures = {"assets": 1000000, "net_assets": 700000, "retained": 150000, "net_income": 50000}
    saved = {"statement": "[Kessansho]\r\nTitle=第Ⅰ期 決算報告書\r\nUnit=1\r\nNote=1\r\n",
             "notesSettings": NOTES_SETTINGS, "notesText": notes}
    return data_set(31, "㈱髙﨑ｴﾚｸﾄﾛﾆｸｽ№1", manufacturer_accounts(names, figures), True, saved)


def unbalanced():
    names = {"cash": "現金", "receivable": "売掛金", "at_limit": "前払費用", "over_limit": "仮払金",
             "payable": "買掛金", "sales": "製品売上高", "expense": "給料手当", "overhead": "外注加工費"}
    # Net assets 690,000 against 700,000 in the accounts: the sheet is short by 10,000. The net
    # income row says 45,000 where the steps give 50,000.
    figures = {"assets": 1000000, "net_assets": 690000, "retained": 155000, "net_income": 45000}
    return data_set(33, "㈲検算ずれ商店", manufacturer_accounts(names, figures), True)


def trillions():
    limit = 99999999999999  # the most one account reaches through the aggregation
    loss = -1234567890123
    accounts = [
        heading(1000, "資産の部", 0x80800000, "debit", limit, "資産合計", True),
        heading(1010, "流動資産", 0x80880000, "debit", limit, "流動資産合計", True),
        account(131, "普通預金", 0x80880002, "debit", limit, opening=True),
        account(151, "売掛金", 0x80880003, "debit", 3456789012345, opening=True),
        account(159, "貸倒引当金", 0x80880009, "debit", -3456789012345, opening=True),
        # No heading row for the liabilities: their sum is beyond one account.
        account(312, "買掛金", 0x80480001, "credit", limit, opening=True),
        account(321, "短期借入金", 0x80480002, "credit", 98999999999999, opening=True),
        heading(1200, "純資産の部", 0x80200000, "credit", -98999999999999, "純資産合計", True),
        account(411, "資本金", 0x80288000, "credit", 1000000000000, opening=True),
        retained_earnings(434, -limit - loss, loss),
        heading(2000, "売上高", 0x40888000, "credit", 98765432109876),
        account(511, "商品売上高", 0x40888001, "credit", limit),
        account(512, "売上値引", 0x40888002, "credit", -1234567890123),
        heading(2010, "売上原価", 0x40884000, "debit", 95000000000000),
        account(522, "仕入高", 0x40884002, "debit", 95000000000000),
        heading(2020, "売上総利益", 0x40880008, "credit", 3765432109876),
        heading(2100, "販売費及び一般管理費", 0x40882000, "debit", 4999999999999),
        account(611, "給料手当", 0x40882001, "debit", 4999999999999),
        heading(2110, "営業利益", 0x40880000, "credit", loss),
        heading(2220, "経常利益", 0x40800000, "credit", loss),
        heading(2320, "税引前当期純利益", 0x40200080, "credit", loss),
        heading(2330, "当期純利益", 0x40200040, "credit", loss),
    ]
    return data_set(32, "株式会社兆円ホールディングス", accounts, False)


BOOKS = [("extension-characters", extension_characters, 0), ("trillions", trillions, 0),
         ("unbalanced", unbalanced, 1)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = ["# book  data-set-number  expected-tieout-exit  (written by standin/tools/make_corpus.py)"]
    for name, make, exit_code in BOOKS:
        entry = make()
        with open(os.path.join(folder, f"{name}.json"), "w", encoding="utf-8", newline="\n") as out:
            json.dump(book(entry), out, ensure_ascii=False, indent=1)
            out.write("\n")
        lines.append(f"{name} {entry['number']} {exit_code}")
    with open(os.path.join(folder, "books.txt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
