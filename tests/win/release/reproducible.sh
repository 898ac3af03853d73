#!/usr/bin/env bash
# A second clean release of the same commit, in another folder and at another time, must give
# the same bytes as the first: the same SHA256SUMS and the same zips, the install zip and the
# symbols zip alike.
#   reproducible.sh SOURCE FIRST SECOND       (FIRST holds the release made before)
set -euo pipefail
source_dir=$1; first=$2; second=$3
# The commit the first release was made from, even if HEAD has moved on since.
commit=$(cat "$first/build/commit")
"$(dirname "$0")/make-release.sh" "$source_dir" "$second" "$commit"
version=$(head -n 1 "$first/build/source/VERSION")
status=0
for name in "BelExport-$version" "BelExport-$version-symbols"; do
  for dist in "$first/dist" "$second/dist"; do
    [ -s "$dist/$name/SHA256SUMS" ] && [ -s "$dist/$name.zip" ] ||
      { echo "no $name in $dist" >&2; exit 1; }
  done
  if ! diff -u "$first/dist/$name/SHA256SUMS" "$second/dist/$name/SHA256SUMS"; then
    echo "the two builds' files of $name differ (above)" >&2
    status=1
  fi
  if ! cmp "$first/dist/$name.zip" "$second/dist/$name.zip"; then
    echo "the two $name.zip differ" >&2
    status=1
  fi
  # The sums describe the files they sit beside.
  (cd "$second/dist/$name" && sha256sum --quiet -c SHA256SUMS) || status=1
  [ "$status" = 0 ] && echo "$name: the same bytes from $first and $second: $(sha256sum "$second/dist/$name.zip")"
done
exit "$status"
