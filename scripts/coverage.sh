#!/usr/bin/env bash
# Line and branch coverage of the portable core by the native tests.
#
#   scripts/coverage.sh            # build/coverage: build, run the native tests, report
#
# Builds the native tests with gcc's coverage instrumentation (no optimisation) in a folder of
# its own, runs them through ctest, and writes with gcovr (Debian's gcovr):
#   build/coverage/report/index.html   line and branch report, file by file
#   build/coverage/report/summary.txt  the table per file
#   build/coverage/report/folders.md   the table per folder (as in docs/developing.md)
# Only the core's sources count (src/core).
# Branches that only the compiler made (exception clean-ups, unreachable ones) are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
tree="$PWD"
build="$tree/build/coverage"
report="$build/report"

if ! command -v gcovr >/dev/null; then
  echo "gcovr is missing: scripts/setup.sh installs it" >&2
  exit 1
fi

core=src/core
filters=(--filter "$tree/src/core/")

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="--coverage -O0" \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >/dev/null
cmake --build "$build" -j2
find "$build" -name '*.gcda' -delete
ctest --test-dir "$build" -j2 --timeout 300 "$@"

mkdir -p "$report"
common=(--root "$tree" "${filters[@]}" --exclude-throw-branches --exclude-unreachable-branches
        --object-directory "$build" --exclude-directories "$build/CMakeFiles")
# Only this build's data files: other build folders (a Wine prefix's drive Z: among them) hold
# files of other trees.
gcovr "${common[@]}" --html-details "$report/index.html" --txt "$report/summary.txt" \
  --json-summary "$report/summary.json" --print-summary "$build"

# One row per folder of the core, from gcovr's per-file figures.
python3 - "$report/summary.json" "$core" >"$report/folders.md" <<'PY'
import json, sys
from collections import defaultdict
data = json.load(open(sys.argv[1]))
core = sys.argv[2].rstrip("/") + "/"
totals = defaultdict(lambda: [0, 0, 0, 0])
for f in data["files"]:
    name = f["filename"]
    folder = name[len(core):].split("/")[0] if name.startswith(core) else name.split("/")[0]
    t = totals[folder]
    t[0] += f["line_covered"]; t[1] += f["line_total"]
    t[2] += f["branch_covered"]; t[3] += f["branch_total"]
def pct(a, b):
    return f"{100.0 * a / b:.1f} %" if b else "–"
print("| folder | lines | line coverage | branches | branch coverage |")
print("|---|---:|---:|---:|---:|")
all_ = [0, 0, 0, 0]
for folder in sorted(totals):
    t = totals[folder]
    all_ = [x + y for x, y in zip(all_, t)]
    print(f"| `{folder}` | {t[0]}/{t[1]} | {pct(t[0], t[1])} | {t[2]}/{t[3]} | {pct(t[2], t[3])} |")
print(f"| all | {all_[0]}/{all_[1]} | {pct(all_[0], all_[1])} | {all_[2]}/{all_[3]} | {pct(all_[2], all_[3])} |")
PY
cat "$report/folders.md"
echo "report: $report/index.html"
