#!/usr/bin/env python3
"""Packs the release: the install folder and the symbols folder, each with SHA256SUMS and as a zip.

The symbols folder holds the programs' debug files; DEBUGLINKS.txt beside them states, for each,
the SHA-256 of the program it belongs to (in sha256sum's format, so that `sha256sum -c
--ignore-missing DEBUGLINKS.txt` in a folder of installed programs tells which they are) and the
CRC32 the program's .gnu_debuglink holds, which a debugger compares with the debug file.

Nothing depends on the machine or the clock: the files are taken in sorted order, every zip
entry carries the same time (SOURCE_DATE_EPOCH, or 1980-01-01 if earlier, the first time a zip
can hold), the same permissions and no extra fields, and the folders' files get that time too.

    pack-release.py INSTALL_FOLDER SYMBOLS_FOLDER COMMIT SOURCE_DATE_EPOCH
"""
import hashlib
import os
import sys
import time
import zipfile
import zlib

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC
COMPRESSION_LEVEL = 9
FILE_MODE = 0o100644
PROGRAM_MODE = 0o100755
UNIX_SYSTEM = 3
DEBUG_SUFFIX = ".debug"
DEBUG_LINKS = "DEBUGLINKS.txt"
SUMS = "SHA256SUMS"


def release_files(folder):
    names = []
    for parent, folders, files in os.walk(folder):
        folders.sort()
        for file in files:
            names.append(os.path.relpath(os.path.join(parent, file), folder).replace(os.sep, "/"))
    return sorted(names)


def file_bytes(path):
    with open(path, "rb") as data:
        return data.read()


def write_debug_links(install, symbols, commit):
    debug_files = [name for name in release_files(symbols) if name.endswith(DEBUG_SUFFIX)]
    lines = [
        f"# The debug files of {os.path.basename(install)}.zip,",
        f"# built from commit {commit}.",
        "# Each belongs to the program it is named after: the program's SHA-256 is below, and",
        "# its .gnu_debuglink holds the debug file's name and CRC32 (stored least significant",
        "# byte first), which gdb compares when it loads the file. In a folder of installed",
        "# programs, 'sha256sum -c --ignore-missing DEBUGLINKS.txt' tells which they are.",
    ]
    for debug_name in debug_files:
        program = debug_name[:-len(DEBUG_SUFFIX)]
        crc = zlib.crc32(file_bytes(os.path.join(symbols, debug_name)))
        program_sum = hashlib.sha256(file_bytes(os.path.join(install, program))).hexdigest()
        lines += [f"# {debug_name}  crc32 {crc:08x}", f"{program_sum}  {program}"]
    with open(os.path.join(symbols, DEBUG_LINKS), "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def pack(folder, epoch):
    """SHA256SUMS over every other file of the folder, then the folder as one zip beside it."""
    name = os.path.basename(folder)
    sums = os.path.join(folder, SUMS)
    if os.path.exists(sums):
        os.remove(sums)
    files = release_files(folder)
    with open(sums, "w", encoding="ascii", newline="\n") as out:
        for file in files:
            out.write(f"{hashlib.sha256(file_bytes(os.path.join(folder, file))).hexdigest()}  {file}\n")

    stamp = max(epoch, ZIP_EPOCH)
    date_time = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(folder + ".zip", "w") as archive:
        for file in release_files(folder):
            path = os.path.join(folder, file)
            info = zipfile.ZipInfo(f"{name}/{file}", date_time=date_time)
            info.create_system = UNIX_SYSTEM
            info.external_attr = (PROGRAM_MODE if file.endswith(".exe") else FILE_MODE) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, file_bytes(path), compresslevel=COMPRESSION_LEVEL)
            os.utime(path, (stamp, stamp))
    os.utime(folder + ".zip", (stamp, stamp))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    install, symbols = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    commit, epoch = sys.argv[3], int(sys.argv[4])
    write_debug_links(install, symbols, commit)
    pack(install, epoch)
    pack(symbols, epoch)


if __name__ == "__main__":
    main()
