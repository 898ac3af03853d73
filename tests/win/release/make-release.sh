#!/usr/bin/env bash
# Makes the release of COMMIT (default HEAD) with scripts/release.sh into WORK/dist, building in
# WORK/build; WORK/build/source then holds the commit's files and WORK/build/commit its name.
#   make-release.sh SOURCE WORK [COMMIT]
set -euo pipefail
source_dir=$1; work=$2
rm -rf "$work"
mkdir -p "$work"
BEL_RELEASE_WORK=$work/build "$source_dir/scripts/release.sh" "$work/dist" "${3:-HEAD}"
