#!/usr/bin/env bash
# Times the three checks a receiver runs on a report (schema validation, tieout, the preview
# page) on a large report: the sample's export with N extra accounts in every section that lists
# accounts (default 1,000 each). Needs the native build (tieout, the native exports).
#   scripts/measure-checks.sh [N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
extra=${1:-1000}
sample=$root/build/native/exports/sample-D012.xml
tieout=$root/build/native/bin/tieout
[ -f "$sample" ] && [ -x "$tieout" ] || { echo "build and test the native build first (./test.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# After the first account of each section, N more accounts at the same depth.
awk -v n="$extra" '{ print } /<Item Label=/ { depth = $0; sub(/<.*/, "", depth) }
  /<[A-Za-z]+ Label="[^"]*" Amount=|<IncomeTaxes>/ { fresh = 1 }
  /<Item Label=/ && fresh { fresh = 0; for (k = 1; k <= n; k++) printf "%s<Item Label=\"extra%d\">%d</Item>\r\n", depth, k, k }' \
  "$sample" > "$work/large.xml"
items=$(grep -c '<Item Label=' "$work/large.xml")
size=$(stat -c %s "$work/large.xml")
TIMEFORMAT=%3R
echo "report: $items accounts, $size bytes"
# The tool exits 1 for this report: the extra accounts make its sections differ from their totals
# in the books, which is a listed note, not a failure; only 2 (not a valid export) stops here.
checked() { "$@" > /dev/null || [ $? -eq 1 ]; }
echo -n "tieout --schema:          "; { time checked "$tieout" --schema "$root/schema/report.xsd" "$work/large.xml"; } 2>&1
echo -n "tieout:                   "; { time checked "$tieout" "$work/large.xml"; } 2>&1
echo -n "tieout --schema --html:   "; { time checked "$tieout" --schema "$root/schema/report.xsd" --html "$work/large.html" "$work/large.xml"; } 2>&1
