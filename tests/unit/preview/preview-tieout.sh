#!/usr/bin/env bash
# For every native export: the preview's tie-out equals the tie-out program's, check by check,
# and the page is one self-contained UTF-8 file (no scripts, nothing fetched from elsewhere).
#   preview-tieout.sh SOURCE_DIR TIEOUT EXPORTS_DIR
set -euo pipefail
source_dir=$1; tieout=$2; exports=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for xml in "$exports"/*.xml; do
  name=$(basename "$xml" .xml)
  xsltproc "$source_dir/preview/statements.xsl" "$xml" > "$work/$name.html"
  "$tieout" "$xml" > "$work/$name.txt"
  python3 "$source_dir/preview/compare-tieout.py" "$work/$name.html" "$work/$name.txt" | sed "s/^/$name: /"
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
# still gives a page, and its tie-out still equals the program's.
awk '{ print } /^\t\t\t\t\t<Item Label=/ && !done { for (k = 1; k <= 5000; k++) printf "\t\t\t\t\t<Item Label=\"a%d\">%d</Item>\r\n", k, k; done = 1 }' \
  "$exports/sample-D012.xml" > "$work/many-items.xml"
[ "$(grep -c '<Item Label="a' "$work/many-items.xml")" -eq 5000 ] || { echo "the large document was not made" >&2; exit 1; }
xsltproc "$source_dir/preview/statements.xsl" "$work/many-items.xml" > "$work/many-items.html"
"$tieout" "$work/many-items.xml" > "$work/many-items.txt"
grep -q 'CurrentAssets 流動資産, difference -12,502,499' "$work/many-items.txt" || { cat "$work/many-items.txt" >&2; exit 1; }
python3 "$source_dir/preview/compare-tieout.py" "$work/many-items.html" "$work/many-items.txt" | sed "s/^/many-items: /"

# A file that is not an exported document gives no page.
printf '<?xml version="1.0"?>\n<html><body></body></html>\n' > "$work/other.xml"
if xsltproc "$source_dir/preview/statements.xsl" "$work/other.xml" > "$work/other.html" 2> "$work/other.err"; then
  echo "a page was made from a document of another kind" >&2; exit 1
fi
grep -q 'not an exported statements document' "$work/other.err" || { cat "$work/other.err" >&2; exit 1; }
echo "$count previews tie out like the program and are self-contained"
