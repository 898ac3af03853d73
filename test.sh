#!/usr/bin/env bash
# Installs what is missing, builds the three builds and runs every test: the native unit tests,
# the same under AddressSanitizer and UndefinedBehaviorSanitizer with a short run of every fuzz
# target, then the Win32 tests and end-to-end runs of the real programs under Wine (headless).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j2
ctest --test-dir build/native --output-on-failure -j2

# The sanitizer build (Clang, AddressSanitizer and UndefinedBehaviorSanitizer): the native unit
# tests once more, then every fuzz target for a short, bounded time; any finding fails.
scripts/sanitize-build.sh
ctest --test-dir build/sanitize/build --output-on-failure -j2

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j2
scripts/wineprefix.sh "$PWD/build/win/wineprefix" null
# Wine's server and desktop services outlive the process that starts them and keep its output
# open; start them here, outside ctest, so that each test ends when its own program does.
export WINEPREFIX=$PWD/build/win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A server left over from an earlier run of this prefix would make the start fail: end it first.
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
timeout 120 wine build/win/bin/test_progress.exe --gtest_filter='*NoButtonAndNoCloseBox' \
  </dev/null >/dev/null 2>&1 || true
# One at a time: the programs of one Wine desktop share its foreground, and a program under test
# that raises its dialog takes the keyboard focus that another test's keys are aimed at.
ctest --test-dir build/win --output-on-failure
