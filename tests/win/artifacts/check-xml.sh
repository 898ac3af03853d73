#!/usr/bin/env bash
# Every report the end-to-end runs wrote must parse: xmllint reads the Shift_JIS declaration
# for real. A report begins with the declaration (files the tests laid out themselves do not).
# At least one report must be there, so the check cannot pass on nothing. With a schema given,
# every report must also be valid against it.
set -euo pipefail
bin=$1
schema=${2:-}
mapfile -t files < <(find "$bin" -path "$bin/e2e-*" -type f -name '*.xml' -print0 |
  xargs -0 -r grep -l --null-data -m1 -e '^<?xml version="1.0" encoding="Shift_JIS"?>' 2>/dev/null | tr '\0' '\n' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no XML files found under $bin/e2e-*" >&2
  exit 1
fi
for file in "${files[@]}"; do
  xmllint --noout "$file"
done
echo "${#files[@]} XML files are well-formed"
if [ -n "$schema" ]; then
  xmllint --noout --schema "$schema" "${files[@]}"
  echo "${#files[@]} XML files are valid against $(basename "$schema")"
fi
