#!/usr/bin/env python3
"""Writes SHA256SUMS over every file of a release folder, then the folder as one zip beside it.

Nothing depends on the machine or the clock: the files are taken in sorted order, every zip
entry carries the same time (SOURCE_DATE_EPOCH, or 1980-01-01 if earlier, the first time a zip
can hold), the same permissions and no extra fields, and the folder's files get that time too.

    pack-release.py FOLDER SOURCE_DATE_EPOCH
"""
import hashlib
import os
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC
COMPRESSION_LEVEL = 9
FILE_MODE = 0o100644
PROGRAM_MODE = 0o100755
UNIX_SYSTEM = 3


def release_files(folder):
    names = []
    for parent, folders, files in os.walk(folder):
        folders.sort()
        for file in files:
            names.append(os.path.relpath(os.path.join(parent, file), folder).replace(os.sep, "/"))
    return sorted(names)


def main():
    folder, epoch = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    name = os.path.basename(folder)
    sums = os.path.join(folder, "SHA256SUMS")
    if os.path.exists(sums):
        os.remove(sums)
    files = release_files(folder)
    with open(sums, "w", encoding="ascii", newline="\n") as out:
        for file in files:
            with open(os.path.join(folder, file), "rb") as data:
                out.write(f"{hashlib.sha256(data.read()).hexdigest()}  {file}\n")

    stamp = max(epoch, ZIP_EPOCH)
    date_time = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(folder + ".zip", "w") as archive:
        for file in release_files(folder):
            path = os.path.join(folder, file)
            info = zipfile.ZipInfo(f"{name}/{file}", date_time=date_time)
            info.create_system = UNIX_SYSTEM
            info.external_attr = (PROGRAM_MODE if file.endswith(".exe") else FILE_MODE) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=COMPRESSION_LEVEL)
            os.utime(path, (stamp, stamp))
    os.utime(folder + ".zip", (stamp, stamp))


if __name__ == "__main__":
    main()
