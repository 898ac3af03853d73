#!/usr/bin/env bash
# Validates every whole exported document in the given folders against the schema:
#   check-schema.sh SCHEMA FOLDER...
# A document begins with the export's declaration; fragments of the report tests do not. At
# least one document must be there, so the check cannot pass on nothing.
set -euo pipefail
schema=$1; shift
mapfile -t files < <(find "$@" -type f -name '*.xml' -print0 |
  xargs -0 -r grep -l --null-data -m1 -e '^<?xml version="1.0" encoding="Shift_JIS"?>' 2>/dev/null | tr '\0' '\n' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no exported documents found in: $*" >&2
  exit 1
fi
xmllint --noout --schema "$schema" "${files[@]}"
echo "${#files[@]} documents are valid against $(basename "$schema")"
