#!/usr/bin/env python3
"""Writes the seed inputs of one fuzz target, taken from the project's fixtures.

Usage: make-seeds.py SOURCE_ROOT TARGET FOLDER

Texts are code page 932, as the program holds them; inputs of several texts join them with a
zero byte (see support/FuzzInput.h).
"""
import json
import os
import sys


def cp932(text):
    return text.encode("cp932")


def joined(*texts):
    return b"\0".join(cp932(t) if isinstance(t, str) else t for t in texts)


def sample(root, name="standin.json"):
    with open(os.path.join(root, "standin", "sample", name), encoding="utf-8") as f:
        return json.load(f)


def data_sets(root):
    for name in ("standin.json", "misclassified.json"):
        yield from sample(root, name)["dataSets"]


def handshake(root):
    # The command lines the host program and the end-to-end tests pass.
    return [cp932(t) for t in (
        "1234,32768,7,C:\\out\\report.xml", "0,0,3,", "65537,49152,-1,C:\\表\\決算書.xml", "1,2,3",
        " +12,-0,0x7,", "4294967295,2147483648,65543,\\\\srv\\share\\a.xml", "", ",,,")]


def program_level(root):
    return [joined(folder, value) for folder, value in (
        ("C:\\Program Files\\Kivora", "1"), ("C:\\表", "2"), ("C:\\", "0"), ("", ""),
        ("C:\\" + "フォルダ" * 40, " 1"), ("\\\\srv\\share\\表\\", "-3"))]


def support_info(root):
    return [cp932(t) for t in (
        "x\r\n[=製品名=]Kivora 25\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.01.00\r\n", "[=製品名=]\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]1\r\n",
        "[=製品名=]AB\x1aCD\r\n", "[=製品ﾊﾞｰｼﾞｮﾝ=]9.9", "[=製品名=]A\nB\rC\r\n",
        "[=製品名=]" + "表" * 200 + "\r\n")]


def settings_lines(root):
    content = "u1/0/12:4/3/1/C:\\表\\a.xml\nu2/1/13:6/3/2/D:\\b.xml\n"
    return [joined(c, "u1", "0", "12", start, end, statement, path) for c, start, end, statement, path in (
        (content, "4", "3", "1", "C:\\表\\a.xml"), ("", "6", "3", "2", "D:\\b.xml"),
        ("u1/0/12:1/1/1/x", "12", "12", "1", "\\\\srv\\s\\x.xml"), ("foreign line", "1", "1", "2", ""))]


def notes(root):
    seeds = []
    for data in data_sets(root):
        saved = data.get("saved", {})
        if saved:
            seeds.append(joined(saved.get("statement", ""), saved.get("notesSettings", ""),
                                saved.get("notesText", "")))
    seeds.append(joined("Note=1", "InputMode=1\r\n[Note_00]\r\nDisp=1",
                        "<ID>1000010</ID>\r\n\r\n\r\n<Disp>1</Disp>\r\n<Value>\r\n<Line>&lt;A&amp;B&gt;</Line>\r\n"))
    return seeds


def label_text(root):
    names = {"【製造】(製)材料費", "（株）", "メi", "ａ@b", "《［仮］》 払", "ACME\x01", "A\r\nB",
             "ｶﾞｷﾞｸﾞﾊﾟﾋﾟｳﾞ", "&<>\"'"}
    for data in data_sets(root):
        names.add(data.get("company", ""))
        for account in data.get("accounts", []):
            names.add(account.get("name", ""))
            names.add(account.get("altName", ""))
    return [cp932(n) for n in sorted(names) if n]


def amount(root):
    texts = {"0", "-1", "1234.5", "0.0001", "99999999999999", "922337203685477.5807", "-922337203685477.5808"}
    for data in data_sets(root):
        for account in data.get("accounts", []):
            for side in ("set0", "set1"):
                for slots in account.get(side, {}).values():
                    texts.update(slots)
    seeds = [t.encode("ascii") for t in sorted(texts)][:64]
    # Operand pairs for the arithmetic: the lowest, the highest and the checked bound.
    for left, right in ((-(2 ** 63), 1), (2 ** 63 - 1, 1), (10 ** 18 - 1, 1), (-9 * 10 ** 18, 12 * 10 ** 17)):
        seeds.append(left.to_bytes(8, "little", signed=True) + right.to_bytes(8, "little", signed=True))
    return seeds


def standin_export(root):
    seeds = []
    for name in ("standin.json", "misclassified.json"):
        with open(os.path.join(root, "standin", "sample", name), "rb") as f:
            seeds.append(f.read())
    # A small book with notes, so that most runs are quick: the sample's first accounts.
    small = sample(root)
    small.pop("trace", None)
    data = small["dataSets"][0]
    data["accounts"] = data["accounts"][:24]
    small["dataSets"] = [data]
    seeds.append(json.dumps(small, ensure_ascii=False).encode("utf-8"))
    # Amounts at the edge of the books: an opening balance of -9*10^18 ten-thousandths and a
    # closing balance of 1.2*10^18, whose difference no 64-bit amount holds.
    edge = json.loads(json.dumps(small))
    account = edge["dataSets"][0]["accounts"][0]
    account["side"] = "debit"
    account["set0"] = {"debit": ["0", "920000000000000"], "credit": ["900000000000000", "-100000000000000"]}
    account.pop("set1", None)
    seeds.append(json.dumps(edge, ensure_ascii=False).encode("utf-8"))
    return seeds


def folder_creation(root):
    # The level that fails, then the path: short paths, a 0x5C trail byte, a network share, and
    # folders whose deepest level ends at 259 and 260 bytes.
    paths = ["C:\\new1\\new2\\out.xml", "C:\\表\\x\\", "\\\\srv\\share\\a\\b\\c.xml"]
    for total in (259, 260):
        paths.append("C:\\new1\\" + "x" * (total - len("C:\\new1\\") - 1) + "\\out.xml")
    return [bytes([level]) + cp932(p) for p in paths for level in (0, 1, 9)]


TARGETS = {
    "fuzz_folder_creation": folder_creation,
    "fuzz_handshake": handshake,
    "fuzz_program_level": program_level,
    "fuzz_support_info": support_info,
    "fuzz_settings_lines": settings_lines,
    "fuzz_notes": notes,
    "fuzz_label_text": label_text,
    "fuzz_amount": amount,
    "fuzz_standin_export": standin_export,
}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in TARGETS:
        sys.exit(__doc__)
    root, target, folder = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    for index, seed in enumerate(TARGETS[target](root)):
        with open(os.path.join(folder, f"seed-{index:03d}"), "wb") as f:
            f.write(seed)


if __name__ == "__main__":
    main()
