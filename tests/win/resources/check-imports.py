#!/usr/bin/env python3
"""Reads the import tables of the edition programs: no function that takes or gives text in the
ANSI code page, so that the programs behave alike on a Windows whose ANSI code page is 932, 1252
or UTF-8 (the beta option of the region settings).

    check-imports.py BIN

Every "...A" function of any DLL, and the C library's narrow file and text functions, fail the
check, apart from the few below that the runtimes bring in; each says why no text of the
program passes through it.
"""
import os
import re
import struct
import sys

PROGRAMS = ["BelTri18ToKv25.exe", "BelBas18ToKv25.exe", "BelHol18ToKv25.exe"]
IMPORT_DIRECTORY = 1
IMPORT_DESCRIPTOR_BYTES = 20
ORDINAL_FLAG = 0x80000000

# (DLL, function): why it is harmless. The DLL is compared in lower case.
ALLOWED = {
    ("kernel32.dll", "CreateEventA"): "the thread runtime's unnamed events: no text",
    ("kernel32.dll", "CreateSemaphoreA"): "the thread runtime's unnamed semaphores: no text",
    ("kernel32.dll", "FormatMessageA"): "the C++ runtime's system error texts, never shown by the program",
    ("kernel32.dll", "GetModuleHandleA"): "the runtimes look up system DLLs by fixed ASCII names",
    ("kernel32.dll", "LoadLibraryA"): "the runtimes' delay-loading of system DLLs by fixed ASCII names",
    ("kernel32.dll", "GetStartupInfoA"): "the C runtime's start-up reads the show state only",
    ("kernel32.dll", "OutputDebugStringA"): "the thread runtime's own ASCII diagnostics",
    ("msvcrt.dll", "__getmainargs"): "the C runtime's narrow arguments; the program reads GetCommandLineW",
    ("msvcrt.dll", "__p__acmdln"): "the C runtime's narrow command line for WinMain, which ignores it",
}

# The C library's functions that take a path or convert text by the ANSI or multibyte code page.
NARROW_CRT = re.compile(
    r"^(fopen|freopen|_?open|_sopen|_?access|_?stat(32|64|i64)?|_?mkdir|_?rmdir|_?chdir|_?getcwd|_getdcwd|"
    r"remove|rename|_?unlink|_findfirst(32|64|i64)?|_findnext(32|64|i64)?|_fullpath|_splitpath|_makepath|"
    r"_mbs\w*|_mbc\w*|_ismbc\w*|_ismbb\w*|mbstowcs|wcstombs|mbtowc|wctomb|mbrtowc|wcrtomb|_setmbcp|_getmbcp|"
    r"getenv|_putenv|system|_popen|_exec\w*|_spawn\w*|tmpnam|_?tempnam|_mktemp|tmpfile|_?strlwr|_?strupr|"
    r"_stricoll|strcoll|strxfrm)$")
ANSI_FUNCTION = re.compile(r"[a-z0-9]A$")


def imports(path):
    """(dll, function) pairs of a PE32 image's import table; ordinals are skipped."""
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    table_rva = struct.unpack_from("<I", data, optional + 96 + 8 * IMPORT_DIRECTORY)[0]
    headers = []
    for index in range(sections):
        header = optional + optional_size + index * 40
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, header + 8)
        headers.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in headers:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"{path}: address {rva:#x} lies in no section")

    def text(rva):
        at = offset(rva)
        return data[at:data.index(b"\0", at)].decode("ascii")

    found = []
    descriptor = offset(table_rva)
    while True:
        lookup, _, _, name_rva, thunks = struct.unpack_from("<IIIII", data, descriptor)
        if name_rva == 0:
            break
        dll = text(name_rva).lower()
        entry = offset(lookup or thunks)
        while True:
            value = struct.unpack_from("<I", data, entry)[0]
            if value == 0:
                break
            if not value & ORDINAL_FLAG:
                found.append((dll, text(value + 2)))  # past the hint
            entry += 4
        descriptor += IMPORT_DESCRIPTOR_BYTES
    return found


def main():
    bin_folder = sys.argv[1]
    failures = []
    for program in PROGRAMS:
        table = imports(os.path.join(bin_folder, program))
        if not any(dll == "kernel32.dll" for dll, _ in table):
            failures.append(f"{program}: no import table read")
        for dll, function in table:
            if (dll, function) in ALLOWED:
                continue
            narrow = dll == "msvcrt.dll" and NARROW_CRT.match(function)
            if ANSI_FUNCTION.search(function) or narrow:
                failures.append(f"{program}: {dll} {function}")
    for failure in failures:
        print(f"imports an ANSI text or file function: {failure}")
    if failures:
        return 1
    print(f"{len(PROGRAMS)} programs import no ANSI text or file function beyond {len(ALLOWED)} allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
