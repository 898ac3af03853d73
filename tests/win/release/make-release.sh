#!/usr/bin/env bash
# Makes the release with scripts/release.sh into WORK/dist, building in WORK/build.
#   make-release.sh SOURCE WORK
set -euo pipefail
source_dir=$1; work=$2
rm -rf "$work"
mkdir -p "$work"
BEL_RELEASE_WORK=$work/build "$source_dir/scripts/release.sh" "$work/dist"
