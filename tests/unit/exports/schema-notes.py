#!/usr/bin/env python3
"""The schema's notes follow the program's notes table: the same elements, each with the same
sub-notes in the same order (a row belongs under the nearest earlier row of smaller depth).
    schema-notes.py SCHEMA NOTES_TABLE_SOURCE
"""
import re
import sys
import xml.etree.ElementTree as ET

XS = "{http://www.w3.org/2001/XMLSchema}"
ROW = re.compile(r'\{\s*\d+\s*,\s*\d+\s*,\s*(\d+)\s*,\s*"([^"]+)"\s*\}')


def table_tree(source):
    rows = [(int(depth), name) for depth, name in ROW.findall(open(source, encoding="utf-8").read())]
    children, stack = {None: []}, []
    for depth, name in rows:
        while stack and stack[-1][0] >= depth:
            stack.pop()
        children.setdefault(stack[-1][1] if stack else None, []).append(name)
        children.setdefault(name, [])
        stack.append((depth, name))
    return children


def schema_tree(schema):
    root = ET.parse(schema).getroot()
    children = {}
    for group in root.findall(f"{XS}group"):
        name = group.get("name")
        if not name.endswith(".shown"):
            continue
        element = group.find(f"{XS}choice/{XS}element")
        subs = [ref.get("ref")[:-len(".shown")] for ref in element.findall(f"{XS}complexType/{XS}sequence/{XS}group")]
        children[element.get("name")] = subs
    top = root.find(f"{XS}complexType[@name='ListNotesNonConsolidated']/{XS}sequence")
    children[None] = [ref.get("ref")[:-len(".shown")] for ref in top.findall(f"{XS}group")]
    return children


def main():
    table, schema = table_tree(sys.argv[2]), schema_tree(sys.argv[1])
    if len(table) < 2:
        print("no notes rows found in the table source", file=sys.stderr)
        return 1
    if table != schema:
        for name in sorted(set(table) | set(schema), key=str):
            if table.get(name) != schema.get(name):
                print(f"{name}: table {table.get(name)} schema {schema.get(name)}", file=sys.stderr)
        return 1
    print(f"{len(table) - 1} notes agree between the schema and the notes table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
