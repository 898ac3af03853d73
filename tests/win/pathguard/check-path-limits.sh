#!/usr/bin/env bash
# Reads the path guard's logs (tools/host/PathGuard.h) of the end-to-end runs: fails on every
# path that Windows would have refused for its length, and when the guard was not in the
# programs at all (no log, or no path seen).
#   check-path-limits.sh LOG_FOLDER
set -uo pipefail
logs=$1
shopt -s nullglob
files=("$logs"/*.log)
if [ ${#files[@]} -eq 0 ]; then
  echo "no path guard log in $logs: the guard was in no program (bel_pathguard.dll beside the host? an end-to-end run?)" >&2
  exit 1
fi
paths=$(cat "${files[@]}" | grep -cE '^(ok|breach) ')
if [ "$paths" -eq 0 ]; then
  echo "the guard saw no path in ${#files[@]} processes: it patched none of their file functions" >&2
  exit 1
fi
# One line per distinct breach, with the program that made it and how often.
breaches=$(awk 'FNR == 1 { n = split(substr($0, 9), parts, /[\\\/]/); program = parts[n] }
                /^breach / { print program ": " $0 }' "${files[@]}" | sort | uniq -c)
if [ -n "$breaches" ]; then
  echo "paths Windows refuses for their length (count, program: breach function full-length limit path):" >&2
  printf '%s\n' "$breaches" >&2
  exit 1
fi
echo "${#files[@]} processes, $paths paths, all within Windows' limits"
