#!/usr/bin/env bash
# Every report the end-to-end runs of this ctest run wrote must be a valid export: the checking
# tool reads the Shift_JIS declaration as code page 932, as the tax filing application on
# Windows does, and validates it against the schema. Which files those are, the path guard's logs
# say (tools/host/ClPathGuardLog.h): the program puts each file it writes in place with one move,
# and the guard records every move that succeeded as "moved <target>"; the logs are emptied
# before the runs. So a report an earlier run left is not checked, a report of this run that is
# gone fails, and with no report at all the check fails too, so it cannot pass on nothing. Exit 0
# or 1 from the tool is a valid export (whether it ties out is the business of the tests that
# wrote it); 2 is not.
#   check-xml.sh BIN_DIR SCHEMA TIEOUT
set -euo pipefail
bin=$1; schema=$2; tieout=$3
prefix=${BEL_WINEPREFIX:-$(dirname "$bin")/wineprefix}
[ -x "$tieout" ] || { echo "no checking tool at $tieout: build the native build first (./test.sh does)" >&2; exit 1; }
shopt -s nullglob
logs=("$bin"/pathguard/*.log)
[ ${#logs[@]} -gt 0 ] || { echo "no path guard log in $bin/pathguard: no end-to-end run was guarded" >&2; exit 1; }

# A Windows path of the logs as this machine names it: the prefix's drive links lead to the
# folders Wine gives the drive letters.
unix_path() {
  local path=${1#\\\\?\\}
  local drive=${path:0:1}
  local rest=${path:2}
  printf '%s%s\n' "$(readlink -f "$prefix/dosdevices/${drive,,}:")" "${rest//\\//}"
}

mapfile -t targets < <(sed -n 's/^moved //p' "${logs[@]}" | tr -d '\r' | grep -i '\.xml$' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "the end-to-end runs moved no report into place" >&2
  exit 1
fi
failed=0
for target in "${targets[@]}"; do
  file=$(unix_path "$target")
  if [ ! -f "$file" ]; then
    echo "missing: $target (written by this run, gone since)" >&2
    failed=1
    continue
  fi
  status=0
  "$tieout" --schema "$schema" "$file" > /dev/null || status=$?
  if [ "$status" -gt 1 ]; then
    echo "not a valid export: $target" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "${#targets[@]} reports written by this run are valid exports against $(basename "$schema")"
