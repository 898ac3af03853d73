#!/usr/bin/env bash
# For every native export: the page that tieout writes shows the tool's own tie-out, check by
# check and figure by figure; the stylesheet used alone on the same file (converted from code
# page 932 first, as docs/integrating.md says) gives the same page; and the page is one
# self-contained UTF-8 file (no scripts, nothing fetched from elsewhere).
#   preview-tieout.sh SOURCE_DIR TIEOUT EXPORTS_DIR
set -euo pipefail
source_dir=$1; tieout=$2; exports=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xsl=$source_dir/preview/statements.xsl
compare() { python3 "$source_dir/preview/compare-tieout.py" "$work/$1.html" "$work/$1.txt" | sed "s/^/$1: /"; }
# The tool, which exits 0 or 1 for a valid export.
page() {
  local status=0
  "$tieout" --html "$work/$2.html" "$1" > "$work/$2.txt" || status=$?
  [ "$status" -le 1 ] || { echo "$2: tieout exit $status" >&2; exit 1; }
}
utf8() { iconv -f CP932 -t UTF-8 "$1" | sed '1s/encoding="Shift_JIS"/encoding="UTF-8"/'; }

count=0
for xml in "$exports"/*.xml; do
  name=$(basename "$xml" .xml)
  page "$xml" "$name"
  compare "$name"
  utf8 "$xml" > "$work/$name.utf8.xml"
  xsltproc --nonet "$xsl" "$work/$name.utf8.xml" > "$work/$name.alone.html"
  cmp -s "$work/$name.html" "$work/$name.alone.html" ||
    { echo "$name: the stylesheet alone gives another page" >&2; diff "$work/$name.html" "$work/$name.alone.html" | head >&2; exit 1; }
  grep -qi '<meta[^>]*charset="\?UTF-8' "$work/$name.html" || { echo "$name: no UTF-8 declaration" >&2; exit 1; }
  iconv -f UTF-8 -t UTF-8 "$work/$name.html" >/dev/null || { echo "$name: not UTF-8" >&2; exit 1; }
  if grep -qiE '<script|<link|<img|<iframe|<object|src=|href=|url\(|@import' "$work/$name.html"; then
    echo "$name: the page refers to something outside itself:" >&2
    grep -oiE '<script|<link|<img|<iframe|<object|src=[^ >]*|href=[^ >]*|url\([^)]*\)|@import' "$work/$name.html" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no exports in $exports" >&2; exit 1; }

# A section that lists thousands of accounts (more than the stylesheet could walk one by one)
# still gives a page, and its tie-out is still the program's.
sample=$exports/sample-D012.xml
awk '{ print } /^\t\t\t\t\t<Item Label=/ && !done { for (k = 1; k <= 5000; k++) printf "\t\t\t\t\t<Item Label=\"a%d\">%d</Item>\r\n", k, k; done = 1 }' \
  "$sample" > "$work/many-items.xml"
[ "$(grep -c '<Item Label="a' "$work/many-items.xml")" -eq 5000 ] || { echo "the large document was not made" >&2; exit 1; }
page "$work/many-items.xml" many-items
grep -q 'CurrentAssets 流動資産, difference -12,502,499' "$work/many-items.txt" || { cat "$work/many-items.txt" >&2; exit 1; }
compare many-items

# Figures far beyond 2^31 and sums beyond 2^53: every account of the current assets at the
# largest balance one account holds. The page's figures are the document's digits and the
# tool's integer sums, to the yen.
LC_ALL=C sed -e '/<CurrentAssets /,/<\/CurrentAssets>/s/">[0-9-]*<\/Item>/">922337203685477<\/Item>/' "$sample" > "$work/huge.xml"
page "$work/huge.xml" huge
compare huge
items=$(LC_ALL=C sed -n '/<CurrentAssets /,/<\/CurrentAssets>/p' "$work/huge.xml" | grep -c '<Item ')
shown=$(python3 -c "print(f'{$items * 922337203685477:,}')")
difference=$(python3 -c "print(f'{$items * 922337203685477 - 46061516:,}')")
grep -qF "CurrentAssets 流動資産 46,061,516 against what CurrentAssets shows $shown" "$work/huge.txt" ||
  { echo "huge: the tool's sum is not $shown" >&2; exit 1; }
grep -qF '<td class="yen">922,337,203,685,477</td>' "$work/huge.html" || { echo "huge: the figure is not exact" >&2; exit 1; }
grep -qF "<td class=\"yen\">${shown}</td>" "$work/huge.html" || { echo "huge: the tie-out's sum is not the tool's" >&2; exit 1; }
grep -qF "<td class=\"yen\">△${difference}</td>" "$work/huge.html" || { echo "huge: the tie-out's difference is not the tool's" >&2; exit 1; }
! grep -qE '(<td class="yen">|data-(stated|computed)=")[^<"]*(e[,+-]|NaN)' "$work/huge.html" || { echo "huge: a figure in exponent form or NaN" >&2; exit 1; }

# A file that is not an exported document, or whose amounts are malformed, gives no page: the
# tool says why, and so does the stylesheet used alone.
printf '<?xml version="1.0"?>\n<html><body></body></html>\n' > "$work/other.xml"
LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1">1,000</' "$sample" > "$work/separator.xml"
LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1">2,966,300</' "$sample" > "$work/separators.xml"
LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1"></' "$sample" > "$work/empty.xml"
LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1">0</' "$sample" > "$work/zero.xml"
LC_ALL=C sed 's/Amount="\([0-9]*\)"/Amount=" \1"/' "$sample" > "$work/space.xml"
LC_ALL=C sed '0,/<TotalChangesItemsDuringPeriod>\([0-9-]*\)</s//<TotalChangesItemsDuringPeriod>\1.0</' "$sample" > "$work/equity.xml"
for bad in other separator separators empty zero space equity; do
  status=0
  "$tieout" --html "$work/$bad.html" "$work/$bad.xml" > /dev/null 2> "$work/$bad.err" || status=$?
  [ "$status" -eq 2 ] && [ ! -e "$work/$bad.html" ] || { echo "$bad: tieout exit $status or a page" >&2; exit 1; }
  utf8 "$work/$bad.xml" > "$work/$bad.utf8.xml"
  if xsltproc --nonet "$xsl" "$work/$bad.utf8.xml" > "$work/$bad.alone.html" 2> "$work/$bad.alone.err"; then
    echo "$bad: the stylesheet alone made a page" >&2; exit 1
  fi
  grep -q 'not an exported statements document' "$work/$bad.alone.err" || { cat "$work/$bad.alone.err" >&2; exit 1; }
done
echo "$count previews show the tool's tie-out, equal the stylesheet's own, and are self-contained"
