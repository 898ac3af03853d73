#!/usr/bin/env bash
# A second clean release, in another folder and at another time, must give the same bytes as
# the first: the same SHA256SUMS and the same zip.
#   reproducible.sh SOURCE FIRST SECOND       (FIRST holds the release made before)
set -euo pipefail
source_dir=$1; first=$2; second=$3
"$(dirname "$0")/make-release.sh" "$source_dir" "$second"
version=$(head -n 1 "$source_dir/VERSION")
name=BelExport-$version
status=0
for dist in "$first/dist" "$second/dist"; do
  [ -s "$dist/$name/SHA256SUMS" ] && [ -s "$dist/$name.zip" ] ||
    { echo "no release in $dist" >&2; exit 1; }
done
if ! diff -u "$first/dist/$name/SHA256SUMS" "$second/dist/$name/SHA256SUMS"; then
  echo "the two builds' files differ (above)" >&2
  status=1
fi
if ! cmp "$first/dist/$name.zip" "$second/dist/$name.zip"; then
  echo "the two zips differ" >&2
  status=1
fi
# The sums describe the files they sit beside.
(cd "$second/dist/$name" && sha256sum --quiet -c SHA256SUMS) || status=1
[ "$status" = 0 ] && echo "the same bytes from $first and $second: $(sha256sum "$second/dist/$name.zip")"
exit "$status"
