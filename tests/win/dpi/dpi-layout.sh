#!/usr/bin/env bash
# Runs test_dpi_layout once per display scaling (96, 120, 144 and 192 DPI), each in a fresh Wine
# session of one prefix that has the machine's Japanese Gothic in place of the dialogs' font.
#   dpi-layout.sh SOURCE BIN PREFIX
set -euo pipefail
source_dir=$1; bin=$(cd "$2" && pwd); prefix=$3
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
"$source_dir/scripts/wineprefix.sh" "$WINEPREFIX" null
stop_session() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
trap stop_session EXIT
for face in "ＭＳ Ｐゴシック" "ＭＳ ゴシック" "MS UI Gothic" "MS Shell Dlg" "Tahoma"; do
  timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "IPAPGothic" /f >/dev/null 2>&1
done
status=0
for dpi in 96 120 144 192; do
  echo "== $dpi DPI"
  stop_session
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  timeout 60 wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # The system DPI is read when a session starts.
  stop_session
  (cd "$bin" && BEL_EXPECTED_DPI=$dpi timeout --kill-after=10 120 wine test_dpi_layout.exe) || status=1
done
exit "$status"
