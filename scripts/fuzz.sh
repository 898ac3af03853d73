#!/usr/bin/env bash
# Runs the fuzz targets for longer than ./test.sh does: each for SECONDS (default 600), two at a
# time, all of them or the ones named. The corpora grow in build/sanitize/build/fuzz/<target>/
# corpus and are reused by the next run (and by ./test.sh); a finding's input is left in
# .../<target>/artifacts. Exits non-zero when any target found something.
#
# Usage: scripts/fuzz.sh [SECONDS] [fuzz_target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
scripts/sanitize-build.sh >/dev/null
bin=build/sanitize/build/bin
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do targets+=("$(basename "$program")"); done
fi
# Two at a time, one summary line each; xargs fails when any target found something.
printf '%s\n' "${targets[@]}" |
  xargs -P 2 -I{} bash -c 'set -o pipefail; tests/fuzz/run-fuzzer.sh "$1/{}" "$2" "$PWD" build/sanitize/build/fuzz | tail -n 1' \
    _ "$bin" "$seconds"
