#!/usr/bin/env bash
# Writes the native exports: write-exports.sh BEL_EXPORT_BOOK SOURCE_DIR OUT_DIR
set -euo pipefail
tool=$1; source_dir=$2; out=$3
rm -rf "$out"
mkdir -p "$out"
sample=$source_dir/standin/sample
"$tool" "$sample/standin.json" 12 "$out/sample-D012.xml"
"$tool" "$sample/standin.json" 13 "$out/sample-D013.xml"
"$tool" "$sample/misclassified.json" 12 "$out/misclassified-D012.xml"
"$tool" "$sample/misclassified.json" 13 "$out/misclassified-D013.xml"
"$tool" "$source_dir/tests/unit/tieout/data/broken_book.json" 21 "$out/broken-D021.xml"
# The corpus of companies that each show something the checking tools must cope with.
while read -r book number expected; do
  case $book in (''|'#'*) continue ;; esac
  "$tool" "$source_dir/standin/corpus/$book.json" "$number" "$out/corpus-$book.xml"
done < "$source_dir/standin/corpus/books.txt"
ls "$out"
