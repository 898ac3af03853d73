#!/usr/bin/env bash
# One literal through both builds: g++ converts it itself with the project's flags
# (-fexec-charset=CP932; GCC_PROGRAM is literal_bytes.cpp as the native build compiled it), Clang
# compiles the copy that scripts/cp932-literals.py rewrote, as the sanitizer build does. Both
# programs must print the same bytes.
#   both-compilers.sh GCC_PROGRAM CLANGXX SOURCE_ROOT WORK
set -euo pipefail
gcc_program=$1; clangxx=$2; source_root=$3; work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/tree"
cp "$here/literal_bytes.cpp" "$work/tree/"
# The script mirrors the files git knows of; an untracked file in a new repository counts.
git -C "$work/tree" init -q
python3 "$source_root/scripts/cp932-literals.py" "$work/tree" "$work/mirror"
"$clangxx" -std=c++17 -finput-charset=UTF-8 -Wall -Wextra -Werror \
  -o "$work/literal_bytes_clang" "$work/mirror/literal_bytes.cpp"
gcc_bytes=$("$gcc_program")
clang_bytes=$("$work/literal_bytes_clang")
echo "g++:            $gcc_bytes"
echo "clang (mirror): $clang_bytes"
[ -n "$gcc_bytes" ] || { echo "g++'s program printed nothing" >&2; exit 1; }
[ "$gcc_bytes" = "$clang_bytes" ] || { echo "the two builds' bytes of the literal differ" >&2; exit 1; }
