#!/usr/bin/env bash
# Makes a Wine prefix once: wineprefix.sh PREFIX null|x11. "null" selects Wine's null graphics
# driver (headless); "x11" leaves the normal driver for a person's display. Safe to call from
# several tests at once.
set -euo pipefail
prefix=$1; driver=${2:-null}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$prefix/.bel-ready" ] && exit 0
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.bel-ready" ] && exit 0
if [ "$driver" = null ]; then ( unset DISPLAY; timeout 300 wineboot -i >/dev/null 2>&1 ) || true
else timeout 300 wineboot -i >/dev/null 2>&1 || true; fi
if [ "$driver" = null ]; then
  timeout 120 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
fi
# The dialogs ask for "ＭＳ Ｐゴシック"; a prefix that shows windows to a person gets the
# machine's Japanese Gothic font in its place.
if [ "$driver" != null ]; then
  for face in "ＭＳ Ｐゴシック" "ＭＳ ゴシック" "MS UI Gothic" "MS Shell Dlg" "Tahoma"; do
    timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "IPAPGothic" /f >/dev/null 2>&1 || true
  done
fi
timeout 120 wineserver -w || true
[ -f "$prefix/system.reg" ] || { echo "wineprefix: could not create $prefix" >&2; exit 1; }
touch "$prefix/.bel-ready"
