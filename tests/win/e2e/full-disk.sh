#!/usr/bin/env bash
# Runs the full-disk end-to-end test on a small tmpfs of its own. Mounting needs root (CI runs
# as root); where it is refused the test is skipped with the reason (exit code 77).
set -uo pipefail
test_program=$1
disk=$(mktemp -d "${TMPDIR:-/tmp}/bel-full-disk.XXXXXX")
if ! reason=$(mount -t tmpfs -o size=64k,mode=0777 tmpfs "$disk" 2>&1); then
  rmdir "$disk"
  echo "skipped: mounting a small tmpfs was refused: ${reason:-no reason given}"
  exit 77
fi
trap 'umount "$disk" 2>/dev/null || umount -l "$disk"; rmdir "$disk"' EXIT
BEL_FULL_DISK=$disk GTEST_FILTER='FullDiskRunTest.*' "$(dirname "$0")/../wine-run.sh" "$test_program"
