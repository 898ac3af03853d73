#!/usr/bin/env bash
# Every report the end-to-end runs wrote must be a valid export: the checking tool reads the
# Shift_JIS declaration as code page 932, as the tax filing application on Windows does, and
# validates it against the schema. A report begins with the declaration (files the tests laid
# out themselves do not). At least one report must be there, so the check cannot pass on
# nothing. Exit 0 or 1 from the tool is a valid export (whether it ties out is the business of
# the tests that wrote it); 2 is not.
#   check-xml.sh BIN_DIR SCHEMA TIEOUT
set -euo pipefail
bin=$1; schema=$2; tieout=$3
[ -x "$tieout" ] || { echo "no checking tool at $tieout: build the native build first (./test.sh does)" >&2; exit 1; }
mapfile -t files < <(find "$bin" -path "$bin/e2e-*" -type f -name '*.xml' -print0 |
  xargs -0 -r grep -l --null-data -m1 -e '^<?xml version="1.0" encoding="Shift_JIS"?>' 2>/dev/null | tr '\0' '\n' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no XML files found under $bin/e2e-*" >&2
  exit 1
fi
failed=0
for file in "${files[@]}"; do
  status=0
  "$tieout" --schema "$schema" "$file" > /dev/null || status=$?
  [ "$status" -le 1 ] || failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "${#files[@]} XML files are valid exports against $(basename "$schema")"
