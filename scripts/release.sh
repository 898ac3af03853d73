#!/usr/bin/env bash
# Builds the release from a clean copy of the tree and writes it into dist/:
#   dist/BelExport-<version>/       the three edition programs (stripped), their debug files,
#                                   schema/, the preview stylesheet, INSTALL.txt and SHA256SUMS
#   dist/BelExport-<version>.zip    the same folder as one zip
# The same commit gives the same bytes, whatever the folder and the clock: the programs carry
# no link time and no build folder, and the zip's entries are sorted and dated from the commit
# (SOURCE_DATE_EPOCH, taken from the commit when not set).
#   scripts/release.sh [DIST]          (DIST defaults to dist/ in the tree)
# BEL_RELEASE_WORK chooses the folder for the copy of the tree and the build (default
# build/release); it is emptied first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$(mkdir -p "${1:-$root/dist}" && cd "${1:-$root/dist}" && pwd)
work=$(realpath -m "${BEL_RELEASE_WORK:-$root/build/release}")
version=$(head -n 1 "$root/VERSION")
name=BelExport-$version
objcopy=i686-w64-mingw32-objcopy
programs=(BelTri18ToKv25 BelBas18ToKv25 BelHol18ToKv25)

cd "$root"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the tree has uncommitted changes; this release is not the commit's" >&2
fi

# A clean build: only the files git tracks, copied as the tree holds them, into an empty folder.
rm -rf "$work"
mkdir -p "$work/source"
git ls-files -z | while IFS= read -r -d '' file; do
  [ -e "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$work/source"

# Debug information for the debug files; the shipped programs lose it again when stripped.
cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$work/build" -j2 --target "${programs[@]}"

out=$dist/$name
rm -rf "$out" "$out.zip"
mkdir -p "$out/schema"
for program in "${programs[@]}"; do
  built=$work/build/bin/$program.exe
  # The debug file keeps everything but the code; the program keeps the code and the debug
  # file's name and checksum, which is how a debugger finds it beside the program. objcopy
  # writes SOURCE_DATE_EPOCH into a PE header it rewrites; 0 leaves the header without a time,
  # as the linker did.
  (cd "$out" &&
    SOURCE_DATE_EPOCH=0 $objcopy --only-keep-debug "$built" "$program.exe.debug" &&
    SOURCE_DATE_EPOCH=0 $objcopy --strip-all --add-gnu-debuglink="$program.exe.debug" "$built" "$program.exe")
done
cp "$work/source/schema/"*.xsd "$out/schema/"
cp "$work/source/preview/statements.xsl" "$out/"
# INSTALL.txt names this version; CR LF for Windows' own editors.
sed "s/@BEL_VERSION@/$version/g" "$work/source/INSTALL.txt" | sed 's/$/\r/' > "$out/INSTALL.txt"

python3 "$root/scripts/pack-release.py" "$out" "$SOURCE_DATE_EPOCH"
echo "release: $out"
echo "release: $out.zip"
