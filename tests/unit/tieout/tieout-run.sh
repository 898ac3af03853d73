#!/usr/bin/env bash
# Runs the tie-out program on the native exports:  tieout-run.sh CASE TIEOUT EXPORTS_DIR
#   sample       the sample company's export ties out; the sections whose accounts count against
#                them (treasury shares, closing stock) are shown with their differences
#   broken_book  every difference of the broken book is named, and the program exits 1
#   refused      a file that is not a valid export exits 2 with one line that says why (the
#                parser's own messages never reach the terminal), and no report or page; so does
#                a page that cannot be written; a second file is refused, not checked
set -euo pipefail
case_name=$1; tieout=$2; exports=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2 2>/dev/null || true; exit 1; }
expect_line() { grep -qxF -- "$1" "$work/out" || fail "no line: $1"; }

case $case_name in
  sample)
    "$tieout" "$exports/sample-D012.xml" > "$work/out" || fail "exit $?"
    grep -q '^Ties out: ' "$work/out" || fail "the sample does not tie out"
    expect_line "  agrees  Assets 資産の部 84,582,666 against Liabilities + NetAssets + NetIncome 84,582,666 (the period's net income is not yet closed into net assets)"
    expect_line "  agrees  IncomeStatement/NetIncome 6,921,566 against StatementChangesNetAssets 当期純利益 6,921,566"
    expect_line "  agrees  CostFinishedGoods 当期製品製造原価 128,867,645 against its line under IncomeStatement/CostOfSales 128,867,645"
    expect_line "  NetAssets 純資産の部, difference -839,999"
    expect_line "  CostOfSales 売上原価, difference -6,960,000"
    expect_line "  MaterialCost 材料費, difference -4,700,000"
    # The trader of the sample, without a schedule, ties out as well.
    "$tieout" "$exports/sample-D013.xml" > "$work/out" || fail "exit $?"
    grep -q '^Ties out: ' "$work/out" || fail "the sample's D013 does not tie out"
    ! grep -q '^Cost of goods manufactured' "$work/out" || fail "checks of a schedule that D013 does not keep"
    ;;
  broken_book)
    set +e; "$tieout" "$exports/broken-D021.xml" > "$work/out"; status=$?; set -e
    [ "$status" -eq 1 ] || fail "exit $status, not 1, for a valid document that does not tie out"
    expect_line "Does not tie out: 4 difference(s)"
    expect_line "  Balance sheet: Assets 資産の部, difference 100,000"
    expect_line "  Income statement steps: NetIncome 当期純利益, difference 10,000"
    expect_line "  Net income: IncomeStatement/NetIncome, difference 10,000"
    expect_line "  Cost of goods manufactured: CostFinishedGoods 当期製品製造原価, difference 20,000"
    expect_line "  CurrentAssets 流動資産, difference 50,000"
    ;;
  refused)
    sample="$exports/sample-D012.xml"
    printf 'not xml\n' > "$work/text.xml"
    printf '<?xml version="1.0"?>\n<html><body></body></html>\n' > "$work/html.xml"
    # Any DOCTYPE, an entity that would read a local file above all, means the file is not ours.
    printf 'secret\n' > "$work/secret.txt"
    sed "2s|^|<!DOCTYPE REPORT [<!ENTITY x SYSTEM \"file://$work/secret.txt\">]>\r\n|" "$sample" |
      LC_ALL=C sed 's|<KOMONSAKINAME>[^<]*<|<KOMONSAKINAME>\&x;<|' > "$work/doctype.xml"
    # Malformed amounts: a separator, a decimal point, spaces, an empty Item.
    LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1">1,000</' "$sample" > "$work/separator.xml"
    LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1">2966300.5</' "$sample" > "$work/point.xml"
    LC_ALL=C sed 's/Amount="\([0-9]*\)"/Amount=" \1 "/' "$sample" > "$work/spaces.xml"
    LC_ALL=C sed '0,/<Item Label="\([^"]*\)">[0-9-]*</s//<Item Label="\1"></' "$sample" > "$work/empty.xml"
    LC_ALL=C sed '0,/<TotalChangesItemsDuringPeriod>\([0-9-]*\)</s//<TotalChangesItemsDuringPeriod>\1.0</' "$sample" > "$work/equity.xml"
    # Bytes that are no code page 932 character (a lead byte before the closing tag).
    LC_ALL=C sed 's|</KOMONSAKINAME>|\x87</KOMONSAKINAME>|' "$sample" > "$work/bytes.xml"
    for file in text html missing doctype separator point spaces empty equity bytes; do
      path="$work/$file.xml"
      # Refused by the tool itself, also without a page (the stylesheet has checks of its own).
      for page in "$work/page.html" ""; do
        set +e; "$tieout" ${page:+--html "$page"} "$path" > "$work/out" 2> "$work/err"; status=$?; set -e
        [ "$status" -eq 2 ] || fail "$file${page:+ with a page}: exit $status, not 2"
        [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$file: not one line: $(cat "$work/err")"
        grep -q "^tieout: $path: " "$work/err" || fail "$file: no reason given: $(cat "$work/err")"
        [ ! -s "$work/out" ] && [ ! -e "$work/page.html" ] || fail "$file: a report or page for a refused file"
      done
      echo "refused $file: $(cat "$work/err")"
    done
    # A page that cannot be written fails the run as well: no report, whatever the figures.
    set +e; "$tieout" --html "$work/no-folder/page.html" "$sample" > "$work/out" 2> "$work/err"; status=$?; set -e
    [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l < "$work/err")" -eq 1 ] ||
      fail "a page that cannot be written: exit $status: $(cat "$work/err")"
    # A second file (an option's name forgotten) is refused, not checked in place of the first.
    set +e; "$tieout" "$work/text.xml" "$sample" > "$work/out" 2> "$work/err"; status=$?; set -e
    [ "$status" -eq 2 ] && grep -q "unexpected argument $sample" "$work/err" ||
      fail "two files: exit $status: $(cat "$work/err")"
    { "$tieout" "$work/doctype.xml" || true; } 2>&1 | grep -q "declares a DOCTYPE" || fail "the DOCTYPE is not named"
    ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
echo "$case_name: ok"
