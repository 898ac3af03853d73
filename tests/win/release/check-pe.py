#!/usr/bin/env python3
"""Reads the PE headers of the edition programs and checks what an integrator relies on.

    check-pe.py DIST BIN

DIST holds the release's two zips, BelExport-<version>.zip and BelExport-<version>-symbols.zip;
the programs and debug files are read from them as shipped. The installed programs must carry no
link time, the hardening flags, their relocations, no debug section, and a debug link whose name
and CRC32 are those of their debug file in the symbols zip, which holds the debug sections; the
install zip holds no debug file, and the symbols zip's DEBUGLINKS.txt states each program's
SHA-256 and link CRC32 rightly. BIN holds the build's own programs, which must carry the same
flags and no link time.
"""
import glob
import hashlib
import os
import re
import struct
import sys
import zipfile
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
    def __init__(self, path, data=None):
        if data is None:
            with open(path, "rb") as f:
                data = f.read()
        self.data = data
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


DEBUG_SUFFIX = ".debug"
SYMBOLS_SUFFIX = "-symbols"
DEBUG_LINKS = "DEBUGLINKS.txt"
LINK_CRC_LINE = re.compile(r"# (\S+\.debug)  crc32 ([0-9a-f]{8})")
PROGRAM_SUM_LINE = re.compile(r"([0-9a-f]{64})  (\S+)")


def zip_files(path):
    """The files of a release zip, by their names inside its one top folder."""
    top = os.path.splitext(os.path.basename(path))[0]
    files = {}
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            folder, _, name = info.filename.partition("/")
            if folder != top or not name:
                raise ValueError(f"{path}: {info.filename} lies outside its folder {top}/")
            if not info.is_dir():
                files[name] = archive.read(info)
    return files


def debug_link(image):
    """The file name and CRC32 of a program's .gnu_debuglink, or None."""
    link = image.sections.get(".gnu_debuglink")
    if link is None:
        return None
    linked_name = link[:link.index(b"\0")].decode("ascii")
    checksum_at = (len(linked_name) + 1 + 3) // 4 * 4
    return linked_name, struct.unpack_from("<I", link, checksum_at)[0]


def check_release(install_zip, symbols_zip, problems):
    installed = zip_files(install_zip)
    symbols = zip_files(symbols_zip)
    shipped_debug = [name for name in installed if name.endswith(DEBUG_SUFFIX)]
    if shipped_debug:
        problems.append(f"the install zip holds debug files: {shipped_debug}")
    stated_sums, stated_crcs = {}, {}
    for line in symbols.get(DEBUG_LINKS, b"").decode("ascii").splitlines():
        if match := LINK_CRC_LINE.fullmatch(line):
            stated_crcs[match[1]] = int(match[2], 16)
        elif match := PROGRAM_SUM_LINE.fullmatch(line):
            stated_sums[match[2]] = match[1]
    for program in PROGRAMS:
        if program not in installed:
            problems.append(f"the install zip holds no {program}")
            continue
        image = PeImage(program, installed[program])
        check_flags(f"release {program}", image, problems)
        debug_sections = [s for s in image.sections if s.startswith(".debug")]
        if debug_sections:
            problems.append(f"release {program}: debug sections left: {debug_sections}")
        if stated_sums.get(program) != hashlib.sha256(installed[program]).hexdigest():
            problems.append(f"{DEBUG_LINKS}: no line or a wrong SHA-256 for {program}")
        debug_name = program + DEBUG_SUFFIX
        link = debug_link(image)
        if link is None:
            problems.append(f"release {program}: no debug link")
            continue
        linked_name, checksum = link
        if linked_name != debug_name:
            problems.append(f"release {program}: the debug link names {linked_name}")
        if stated_crcs.get(debug_name) != checksum:
            problems.append(f"{DEBUG_LINKS}: no line or a wrong CRC32 for {debug_name}")
        if debug_name not in symbols:
            problems.append(f"the symbols zip holds no {debug_name}")
            continue
        if zlib.crc32(symbols[debug_name]) != checksum:
            problems.append(f"release {program}: the debug link's checksum is not {debug_name}'s")
        if ".debug_info" not in PeImage(debug_name, symbols[debug_name]).sections:
            problems.append(f"release {debug_name}: holds no debug information")


def main():
    dist, bin_folder = sys.argv[1], sys.argv[2]
    problems = []
    zips = sorted(glob.glob(os.path.join(dist, "BelExport-*.zip")))
    install_zips = [z for z in zips if not z.endswith(SYMBOLS_SUFFIX + ".zip")]
    if len(install_zips) != 1 or len(zips) != 2:
        problems.append(f"expected one install zip and its symbols zip in {dist}, found {zips}")
    else:
        symbols_zip = install_zips[0][:-len(".zip")] + SYMBOLS_SUFFIX + ".zip"
        check_release(install_zips[0], symbols_zip, problems)
    for program in PROGRAMS:
        check_flags(f"build {program}", PeImage(os.path.join(bin_folder, program)), problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print("every program: no link time, " + ", ".join(HARDENING) + ", relocations kept; "
              "the release's: no debug sections, linked to their debug files in the symbols zip; "
              "no debug file in the install zip")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
