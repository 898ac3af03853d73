#!/usr/bin/env python3
"""Reads the PE headers of the edition programs and checks what an integrator relies on.

    check-pe.py DIST BIN

DIST holds the release folder (BelExport-<version>/): its programs must carry no link time, the
hardening flags, their relocations, no debug section, and a debug link whose name and checksum
are those of the debug file beside them, which holds the debug sections. BIN holds the build's
own programs, which must carry the same flags and no link time.
"""
import glob
import os
import struct
import sys
import zlib

PROGRAMS = ["BelTri18ToKv25.exe", "BelBas18ToKv25.exe", "BelHol18ToKv25.exe"]
PE32_MAGIC = 0x10B
MACHINE_I386 = 0x14C
FILE_RELOCS_STRIPPED = 0x0001
SUBSYSTEM_WINDOWS_GUI = 2
HARDENING = {
    "DYNAMIC_BASE": 0x0040,
    "NX_COMPAT": 0x0100,
    "NO_SEH": 0x0400,
    "TERMINAL_SERVER_AWARE": 0x8000,
}
BASE_RELOCATION_DIRECTORY = 5
SYMBOL_RECORD_BYTES = 18
SECTION_HEADER_BYTES = 40


class PeImage:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        if data[:2] != b"MZ":
            raise ValueError(f"{path}: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        (self.machine, sections, self.timestamp, symbols_at, symbols, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        directories = optional + 96
        self.relocations = struct.unpack_from("<II", data, directories + 8 * BASE_RELOCATION_DIRECTORY)
        strings = symbols_at + symbols * SYMBOL_RECORD_BYTES
        self.sections = {}
        table = optional + optional_size
        for index in range(sections):
            header = table + index * SECTION_HEADER_BYTES
            raw_name = data[header:header + 8].rstrip(b"\0")
            if raw_name.startswith(b"/"):
                # A long name lives in the string table after the symbols.
                start = strings + int(raw_name[1:])
                raw_name = data[start:data.index(b"\0", start)]
            size, offset = struct.unpack_from("<II", data, header + 16)
            self.sections[raw_name.decode("ascii")] = data[offset:offset + size]


RESOURCE_DIRECTORY_BYTES = 16
RESOURCE_ENTRY_BYTES = 8
RESOURCE_SUBDIRECTORY = 0x80000000


def resource_times(rsrc, offset=0):
    """The time stamps of every directory of a resource section."""
    time_stamp, = struct.unpack_from("<I", rsrc, offset + 4)
    named, numbered = struct.unpack_from("<HH", rsrc, offset + 12)
    times = [time_stamp]
    for index in range(named + numbered):
        target, = struct.unpack_from("<I", rsrc, offset + RESOURCE_DIRECTORY_BYTES + 4 + index * RESOURCE_ENTRY_BYTES)
        if target & RESOURCE_SUBDIRECTORY:
            times += resource_times(rsrc, target & ~RESOURCE_SUBDIRECTORY)
    return times


def check_flags(name, image, problems):
    if image.magic != PE32_MAGIC or image.machine != MACHINE_I386:
        problems.append(f"{name}: not a 32-bit x86 program")
    if image.subsystem != SUBSYSTEM_WINDOWS_GUI:
        problems.append(f"{name}: not a GUI program (subsystem {image.subsystem})")
    if image.timestamp != 0:
        problems.append(f"{name}: the header carries a link time ({image.timestamp})")
    rsrc = image.sections.get(".rsrc")
    if rsrc is None:
        problems.append(f"{name}: no resources")
    elif any(resource_times(rsrc)):
        problems.append(f"{name}: the resources carry a time stamp")
    for flag, bit in HARDENING.items():
        if not image.dll_characteristics & bit:
            problems.append(f"{name}: {flag} is not set")
    # A random base needs the relocations.
    if image.characteristics & FILE_RELOCS_STRIPPED or image.relocations[1] == 0:
        problems.append(f"{name}: its relocations are gone")


def check_release(folder, problems):
    for program in PROGRAMS:
        path = os.path.join(folder, program)
        image = PeImage(path)
        check_flags(f"release {program}", image, problems)
        debug_sections = [s for s in image.sections if s.startswith(".debug")]
        if debug_sections:
            problems.append(f"release {program}: debug sections left: {debug_sections}")
        link = image.sections.get(".gnu_debuglink")
        debug_name = program + ".debug"
        debug_path = os.path.join(folder, debug_name)
        if link is None:
            problems.append(f"release {program}: no debug link")
            continue
        linked_name = link[:link.index(b"\0")].decode("ascii")
        checksum_at = (len(linked_name) + 1 + 3) // 4 * 4
        checksum = struct.unpack_from("<I", link, checksum_at)[0]
        if linked_name != debug_name:
            problems.append(f"release {program}: the debug link names {linked_name}")
        if not os.path.isfile(debug_path):
            problems.append(f"release {program}: no {debug_name} beside it")
            continue
        with open(debug_path, "rb") as f:
            if zlib.crc32(f.read()) != checksum:
                problems.append(f"release {program}: the debug link's checksum is not {debug_name}'s")
        if ".debug_info" not in PeImage(debug_path).sections:
            problems.append(f"release {debug_name}: holds no debug information")


def main():
    dist, bin_folder = sys.argv[1], sys.argv[2]
    problems = []
    folders = glob.glob(os.path.join(dist, "BelExport-*/"))
    if len(folders) != 1:
        problems.append(f"expected one release folder in {dist}, found {folders}")
    else:
        check_release(folders[0], problems)
    for program in PROGRAMS:
        check_flags(f"build {program}", PeImage(os.path.join(bin_folder, program)), problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print("every program: no link time, " + ", ".join(HARDENING) + ", relocations kept; "
              "the release's: no debug sections, linked to their debug files")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
