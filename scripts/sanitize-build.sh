#!/usr/bin/env bash
# The sanitizer build: the tree mirrored with its literals as code page 932 byte escapes (Clang
# converts no literal itself), built natively by Clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets, in build/sanitize/build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build/sanitize
python3 scripts/cp932-literals.py "$PWD" "$out/source"
cmake -S "$out/source" -B "$out/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DBEL_LITERALS_AS_BYTES=ON -DBEL_SANITIZE=ON "$@" >/dev/null
cmake --build "$out/build" -j2
