#!/usr/bin/env bash
# The stand-in companies of standin/corpus through the checking tool and a browser: each book's
# export (written natively or by the real program under Wine) is validated against the schema
# and tied out by tieout with the exit code the book expects (standin/corpus/books.txt), its
# page is written by the tool, and headless Chromium reads every page back: the company and
# account names with code page 932's extension characters, the figures in trillions to the yen,
# the verdict and the named differences.
#   check-corpus.sh SOURCE_DIR TIEOUT ARTIFACTS_DIR EXPORT_PATTERN
# EXPORT_PATTERN names each book's export with {book} in place of its name.
set -euo pipefail
source_dir=$1; tieout=$2; artifacts=$3; pattern=$4
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: no chromium on this machine (scripts/setup.sh installs the Debian package chromium)"
  exit 77
fi
[ -x "$tieout" ] || { echo "no checking tool at $tieout: build the native build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
failed=0
fail() { echo "FAIL: $book: $*" >&2; failed=1; }
expect() { grep -qF -- "$1" "$work/$book.dom" || fail "the page lacks: $1"; }

books=0
while read -r book number expected; do
  case $book in (''|'#'*) continue ;; esac
  books=$((books + 1))
  xml=${pattern//\{book\}/$book}
  [ -f "$xml" ] || { fail "no export at $xml"; continue; }
  page=$artifacts/corpus-$book.html
  rm -f "$page"
  status=0
  "$tieout" --schema "$source_dir/schema/report.xsd" --html "$page" "$xml" > "$work/$book.txt" 2> "$work/$book.err" ||
    status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "tieout exit $status, not $expected: $(cat "$work/$book.err")"; continue
  fi
  HOME=$work timeout 120 "$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
    --no-first-run --dump-dom "file://$page" > "$work/$book.dom" 2> "$work/chromium.log" ||
    { fail "chromium: $(tail -3 "$work/chromium.log")"; continue; }
  case $book in
    extension-characters)
      expect '<dd id="company">㈱髙﨑エレクトロニクス№１</dd>'
      expect '<td style="padding-left:3.1em">Ⅰ№⑳㈱㈲髙﨑①預け金ﾃｽﾄｱｲｳｴｵ</td>'  # 30 bytes
      expect '<td style="padding-left:3.1em">A髙﨑①㈱㈲Ⅰ№⑳仮払金勘定科</td>'    # cut whole at 30
      expect '売掛金㈲ｻﾝﾌﾟﾙ~\</td>'
      expect '<p class="line">保管先 C:\台帳\担保 ~ 第Ⅰ期分</p>'
      expect '<p class="line">⑳ 有価証券　Ⅰ種・Ⅱ種とも時価法 №12 参照</p>'
      expect 'id="verdict">検算結果：一致'
      ;;
    trillions)
      expect '<td class="yen">99,999,999,999,999</td>'
      expect '<td class="yen">△98,999,999,999,999</td>'
      expect '<td class="yen">△1,234,567,890,123</td>'
      expect 'data-group="Balance sheet" data-subject="Assets 資産の部" data-status="agrees" data-binding="yes" data-stated="99999999999999" data-computed="99999999999999"'
      expect 'id="verdict">検算結果：一致'
      ;;
    unbalanced)
      expect '<dd id="company">㈲検算ずれ商店</dd>'
      expect 'id="verdict">検算結果：不一致 2 件'
      expect '<li>Balance sheet: Assets 資産の部, 差額 10,000</li>'
      expect '<li>Income statement steps: NetIncome 当期純利益, 差額 △5,000</li>'
      grep -qx '  Balance sheet: Assets 資産の部, difference 10,000' "$work/$book.txt" || fail "tieout does not name the difference"
      ;;
    *) fail "no expectations for this book" ;;
  esac
  echo "$book: tieout exit $status as expected; page $page read back in Chromium"
done < "$source_dir/standin/corpus/books.txt"
[ "$books" -gt 0 ] || { echo "no books in standin/corpus/books.txt" >&2; exit 1; }
exit $failed
