#!/usr/bin/env bash
# Builds the release of one commit and writes it into dist/:
#   dist/BelExport-<version>/               the three edition programs (stripped), schema/, the
#                                           preview stylesheet, INSTALL.txt and SHA256SUMS
#   dist/BelExport-<version>.zip            that folder as one zip, the one to install from
#   dist/BelExport-<version>-symbols/       the programs' debug files, DEBUGLINKS.txt (which
#                                           program each belongs to) and SHA256SUMS
#   dist/BelExport-<version>-symbols.zip    that folder as one zip, for reading crash addresses
# The source is the commit as git holds it (git archive), never the working tree, so that no
# uncommitted change reaches a release. The same commit gives the same bytes, whatever the folder
# and the clock: the programs carry no link time and no build folder, and the zips' entries are
# sorted and dated from the commit (SOURCE_DATE_EPOCH, taken from the commit when not set).
#   scripts/release.sh [DIST [COMMIT]]      (DIST defaults to dist/ in the tree, COMMIT to HEAD)
# BEL_RELEASE_WORK chooses the folder for the commit's files and the build (default
# build/release); it is emptied first, and the commit built is written into it as "commit".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$(mkdir -p "${1:-$root/dist}" && cd "${1:-$root/dist}" && pwd)
work=$(realpath -m "${BEL_RELEASE_WORK:-$root/build/release}")
objcopy=i686-w64-mingw32-objcopy
programs=(BelTri18ToKv25 BelBas18ToKv25 BelHol18ToKv25)

cd "$root"
commit=$(git rev-parse --verify "${2:-HEAD}^{commit}")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
fi
export SOURCE_DATE_EPOCH
if [ "${2:-HEAD}" = HEAD ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the tree has uncommitted changes; they are not in this release of $commit" >&2
fi

# A clean build: the commit's files, as a checkout of it would write them, in an empty folder.
rm -rf "$work"
mkdir -p "$work/source"
git archive --format=tar "$commit" | tar -xf - -C "$work/source"
echo "$commit" > "$work/commit"
version=$(head -n 1 "$work/source/VERSION")
name=BelExport-$version

# Debug information for the debug files; the shipped programs lose it again when stripped.
cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$work/build" -j2 --target "${programs[@]}"

out=$dist/$name
symbols=$dist/$name-symbols
rm -rf "$out" "$out.zip" "$symbols" "$symbols.zip"
mkdir -p "$out/schema" "$symbols"
for program in "${programs[@]}"; do
  built=$work/build/bin/$program.exe
  # The debug file keeps everything but the code; the program keeps the code and the debug
  # file's name and CRC32, by which a debugger finds the file beside it and knows it for its own.
  # The link is made with the debug file beside the program, then the debug file moves into the
  # symbols folder: only the program is installed. objcopy writes SOURCE_DATE_EPOCH into a PE
  # header it rewrites; 0 leaves the header without a time, as the linker did.
  (cd "$out" &&
    SOURCE_DATE_EPOCH=0 $objcopy --only-keep-debug "$built" "$program.exe.debug" &&
    SOURCE_DATE_EPOCH=0 $objcopy --strip-all --add-gnu-debuglink="$program.exe.debug" "$built" "$program.exe" &&
    mv "$program.exe.debug" "$symbols/")
done
cp "$work/source/schema/"*.xsd "$out/schema/"
cp "$work/source/preview/statements.xsl" "$out/"
# INSTALL.txt names this version; CR LF for Windows' own editors.
sed "s/@BEL_VERSION@/$version/g" "$work/source/INSTALL.txt" | sed 's/$/\r/' > "$out/INSTALL.txt"

python3 "$root/scripts/pack-release.py" "$out" "$symbols" "$commit" "$SOURCE_DATE_EPOCH"
echo "release: $out.zip"
echo "release: $symbols.zip"
echo "release: commit $commit"
