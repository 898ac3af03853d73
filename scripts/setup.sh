#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building and testing the export programs,
# skipping everything that is already there, so that a second run costs nothing.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd dpkg --add-architecture i386
  added_arch=1
fi

for p in g++ cmake make mingw-w64 g++-mingw-w64-i686-posix wine wine32:i386 xvfb locales \
         fonts-ipafont-gothic nlohmann-json3-dev googletest libgtest-dev libxml2-utils \
         libbenchmark-dev python3 x11-apps x11-utils imagemagick libxml2-dev libxslt1-dev xsltproc chromium libxtst6 \
         clang-14 libclang-rt-14-dev llvm-14 gcovr; do
  have_pkg "$p" || need+=("$p")
done

if [ ${#need[@]} -gt 0 ] || [ "${added_arch:-0}" = 1 ]; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  [ ${#need[@]} -gt 0 ] && $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen >/dev/null
fi
