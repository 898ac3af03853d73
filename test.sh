#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every test: the native unit tests, then
# the Win32 tests and end-to-end runs of the real programs under Wine (headless).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j2
ctest --test-dir build/native --output-on-failure -j2

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j2
scripts/wineprefix.sh "$PWD/build/win/wineprefix" null
ctest --test-dir build/win --output-on-failure -j2
