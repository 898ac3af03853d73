#!/usr/bin/env bash
# Renders previews in headless Chromium: the sample's page to a PNG artefact (kept, not
# compared), and the DOM of the sample's and the broken book's pages checked for the
# statements' headings and the tie-out's results.
# The pages are written by the checking tool, as run.sh writes them.
#   preview-chromium.sh SOURCE_DIR TIEOUT EXPORTS_DIR ARTIFACTS_DIR
set -euo pipefail
source_dir=$1; tieout=$2; exports=$3; artifacts=$4
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: no chromium on this machine (scripts/setup.sh installs the Debian package chromium)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
fail() { echo "FAIL: $*" >&2; exit 1; }
chrome() {
  # A profile of its own, and a time limit: a browser that hangs fails the test.
  HOME=$work timeout 120 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$work/profile" --no-first-run --window-size=1100,1600 "$@" 2>"$work/chromium.log"
}

"$tieout" --html "$work/sample.html" --param period-from 4 --param period-to 3 "$exports/sample-D012.xml" > /dev/null ||
  fail "tieout: the sample does not tie out"
status=0
"$tieout" --html "$work/broken.html" "$exports/broken-D021.xml" > /dev/null || status=$?
[ "$status" -eq 1 ] || fail "tieout: exit $status for the broken book, not 1"

rm -f "$artifacts/preview.png"
chrome --screenshot="$artifacts/preview.png" "file://$work/sample.html" >/dev/null || fail "chromium: $(tail -3 "$work/chromium.log")"
[ "$(head -c 8 "$artifacts/preview.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG written"
# A page that rendered has text in many shades; a blank or error page has a handful.
colours=$(identify -format '%k' "$artifacts/preview.png")
[ "$colours" -gt 50 ] || fail "the screenshot looks blank ($colours colours)"

chrome --dump-dom "file://$work/sample.html" > "$work/sample.dom" || fail "chromium: $(tail -3 "$work/chromium.log")"
for heading in 貸借対照表 損益計算書 製造原価報告書 株主資本等変動計算書 個別注記表 検算; do
  grep -q "<h2 id=\"[A-Za-z]*\">$heading</h2>" "$work/sample.dom" || fail "sample: no heading $heading"
done
grep -q '<dd id="period">4月 〜 3月</dd>' "$work/sample.dom" || fail "sample: no chosen period"
# Notes and sub-notes under the titles an accountant reads, never under element names.
grep -q '<section class="note" data-element="ValuationBasisValuationMethodAssets"><h4>資産の評価基準及び評価方法</h4>' \
  "$work/sample.dom" || fail "sample: the sub-note has no Japanese heading"
! grep -qE '<h[34]>[A-Za-z]+</h[34]>' "$work/sample.dom" || fail "sample: a note headed by its element name"
grep -q '<dd id="fiscal-year">2024年4月1日 〜 2025年3月31日</dd>' "$work/sample.dom" || fail "sample: no fiscal year"
grep -q 'id="verdict">検算結果：一致' "$work/sample.dom" || fail "sample: does not tie out"
grep -q '<dd id="tie-out-summary">一致' "$work/sample.dom" || fail "sample: no tie-out summary at the top"
grep -q '<td class="yen">△16,431,650</td>' "$work/sample.dom" || fail "sample: no negative in the Japanese form"
grep -q 'data-group="Balance sheet" data-subject="Assets 資産の部" data-status="agrees"' "$work/sample.dom" ||
  fail "sample: the balance sheet check"

chrome --dump-dom "file://$work/broken.html" > "$work/broken.dom" || fail "chromium: $(tail -3 "$work/chromium.log")"
grep -q 'id="verdict">検算結果：不一致 4 件' "$work/broken.dom" || fail "broken book: verdict"
grep -q '<dd id="tie-out-summary">不一致 4 件' "$work/broken.dom" || fail "broken book: no tie-out summary at the top"
for finding in "Balance sheet: Assets 資産の部, 差額 100,000" "Income statement steps: NetIncome 当期純利益, 差額 10,000" \
               "Net income: IncomeStatement/NetIncome, 差額 10,000" \
               "Cost of goods manufactured: CostFinishedGoods 当期製品製造原価, 差額 20,000"; do
  grep -qF "<li>$finding</li>" "$work/broken.dom" || fail "broken book: no finding $finding"
done
echo "preview rendered: $artifacts/preview.png ($colours colours)"
