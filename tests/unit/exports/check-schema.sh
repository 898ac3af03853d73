#!/usr/bin/env bash
# Validates every whole exported document in the given folders against the schema, read as the
# tax filing application reads it (code page 932) by the checking tool:
#   check-schema.sh TIEOUT SCHEMA FOLDER...
# A valid document exits 0 (ties out) or 1 (does not); 2 is a document the schema or the
# tool's rules refuse.
# A document begins with the export's declaration; fragments of the report tests do not. At
# least one document must be there, so the check cannot pass on nothing.
set -euo pipefail
tieout=$1; schema=$2; shift 2
mapfile -t files < <(find "$@" -type f -name '*.xml' -print0 |
  xargs -0 -r grep -l --null-data -m1 -e '^<?xml version="1.0" encoding="Shift_JIS"?>' 2>/dev/null | tr '\0' '\n' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no exported documents found in: $*" >&2
  exit 1
fi
failed=0
for file in "${files[@]}"; do
  status=0
  "$tieout" --schema "$schema" "$file" > /dev/null || status=$?
  if [ "$status" -gt 1 ]; then failed=1; fi
done
[ "$failed" -eq 0 ] || exit 1
echo "${#files[@]} documents are valid against $(basename "$schema")"
