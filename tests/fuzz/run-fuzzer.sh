#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: its seeds from the fixtures, then new inputs kept in
# a corpus of its own that grows from run to run. Exits non-zero on any finding (a crash, a
# sanitizer report, a leak, a failed property, an input that hangs); the input that found it
# is left in the artifacts folder and its reproduction command is printed.
#
# Usage: run-fuzzer.sh TARGET_PROGRAM SECONDS SOURCE_ROOT WORK_FOLDER [libFuzzer options...]
set -euo pipefail
program=$1 seconds=$2 root=$3 work=$4
shift 4
# Absolute folders: some targets work in a folder of their own.
mkdir -p "$work"
program=$(realpath "$program") root=$(realpath "$root") work=$(realpath "$work")
name=$(basename "$program")
seeds=$work/$name/seeds corpus=$work/$name/corpus artifacts=$work/$name/artifacts
rm -rf "$seeds"
mkdir -p "$corpus" "$artifacts"
python3 "$root/tests/fuzz/make-seeds.py" "$root" "$name" "$seeds"

symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer

# A single input may take at most 25 s (the machine may be busy), a run at most 2 GiB.
if "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$artifacts/" "$@" "$corpus" "$seeds" >"$work/$name/log.txt" 2>&1; then
  tail -n 12 "$work/$name/log.txt"
  echo "$name: no finding in $seconds s"
else
  status=$?
  grep -v '^#[0-9]' "$work/$name/log.txt" | tail -n 60
  echo "$name: FINDING (exit $status); input kept in $artifacts; reproduce: $program $artifacts/<file>"
  exit 1
fi
