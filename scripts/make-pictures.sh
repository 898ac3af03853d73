#!/usr/bin/env bash
# Makes the README's pictures from the real programs: the conditions dialog, the progress
# dialog and the finish message of the first edition under Xvfb (Wine's X11 driver, the
# machine's Japanese Gothic in place of the dialogs' font), at 96 DPI and again at 144 DPI
# (150 % display scaling), and the preview page of the report that run wrote, rendered by
# headless Chromium. Writes docs/*.png.
#   scripts/make-pictures.sh            (after ./run.sh or ./test.sh has built build/win)
# PICTURES_DISPLAY chooses the X display (default :98). Xvfb is started for this alone and
# stopped by its process id.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
display=${PICTURES_DISPLAY:-:98}
bin=$root/build/win/bin
docs=$root/docs
work=$root/build/win/pictures
prefix=$root/build/win/wineprefix-pictures
deadline_steps=3000          # polls of 0.1 s: five minutes for any one thing to appear

cmake --build build/win -j2 --target BelTri18ToKv25 BelHost bel_iconprobe >/dev/null
# The preview page is written by the checking tool, built natively.
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j2 --target tieout >/dev/null
mkdir -p "$docs"
rm -rf "$work"
mkdir -p "$work"
cp "$bin/BelTri18ToKv25.exe" "$bin/BelHost.exe" "$bin/bel_iconprobe.dll" "$work/"
# The export itself takes a fraction of a second; the stand-in's library answers each account
# slowly, so that the aggregation stays on screen long enough to be taken.
python3 - standin/sample/standin.json "$work/standin.json" <<'PY2'
import json, sys
book = json.load(open(sys.argv[1], encoding="utf-8"))
for data_set in book["dataSets"]:
    data_set["latency"] = {"moveNextMs": 30}
json.dump(book, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY2
printf '[ProgramLevel]\r\nKV25=1\r\n' > "$work/KivoraDef.ini"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host=""
cleanup() {
  [ -n "$host" ] && kill "$host" 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY=$display WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8 WINEPREFIX=$prefix
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -root >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }
scripts/wineprefix.sh "$prefix" x11
# Without a window manager on the display, Wine draws the captions itself.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
# The id of the top-level window whose name matches the pattern, or nothing.
window_id() { xwininfo -root -tree 2>/dev/null | grep -E "^ +0x[0-9a-f]+ \"$1\"" | awk '{print $1}' | head -n 1 || true; }
wait_window() {
  local id=""
  for _ in $(seq "$deadline_steps"); do
    id=$(window_id "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$host" 2>/dev/null || break
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}
# Takes the window once its picture has settled: two captures in a row alike, not one colour.
shoot() {
  local id=$1 out=$2
  for _ in $(seq "$deadline_steps"); do
    import -display "$display" -window "$id" "$work/a.png" 2>/dev/null || true
    import -display "$display" -window "$id" "$work/b.png" 2>/dev/null || true
    if [ -s "$work/a.png" ] && [ -s "$work/b.png" ] &&
       [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = 0 ] &&
       [ "$(identify -format '%k' "$work/b.png")" -gt 2 ]; then
      cp "$work/b.png" "$out"
      echo "picture: $out"
      return 0
    fi
    sleep 0.1
  done
  echo "the window $id did not settle" >&2
  return 1
}

# The sample's folders inside the prefix, fresh (no folder question, no overwrite question), and
# a returning user: the settings file remembers the whole fiscal year and an output file, which
# the dialog proposes.
public=$prefix/drive_c/users/Public
fresh_folders() {
  rm -rf "$public/Documents/BelExport" "$public/BelExport"
  mkdir -p "$public/Documents/BelExport" "$public/BelExport/Settings"
  printf 'u1/0/12:4/3/1/C:\\users\\Public\\Documents\\BelExport\\決算書2024.xml\n' |
    iconv -f UTF-8 -t CP932 > "$public/BelExport/Settings/BelTri18ToKV25.env"
}
# The display scaling that Wine's programs see, read when the session starts.
set_dpi() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  timeout 60 wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# One export at the given DPI, its dialogs taken as docs/<name><suffix>.png.
take_run() {
  local dpi=$1 suffix=$2
  set_dpi "$dpi"
  fresh_folders
  (cd "$work" && exec wine BelHost.exe --interactive --timeout 600 BelTri18ToKv25.exe > "$work/host.log" 2>&1) &
  host=$!

  local dialog progress finish
  dialog=$(wait_window '決算書 - 集計条件')
  shoot "$dialog" "$docs/conditions-dialog$suffix.png"
  "$root/scripts/xkey.py" F12 "$dialog"

  # The progress dialog once its bar has gone a good way.
  progress=$(wait_window '集計中 [3-9][0-9]％')
  import -display "$display" -window "$progress" "$docs/progress-dialog$suffix.png"
  echo "picture: $docs/progress-dialog$suffix.png"

  finish=$(wait_window '決算書')
  shoot "$finish" "$docs/finish-message$suffix.png"
  "$root/scripts/xkey.py" Return "$finish"
  for _ in $(seq "$deadline_steps"); do kill -0 "$host" 2>/dev/null || break; sleep 0.1; done
  wait "$host" || true
  host=""
  cat "$work/host.log"
  grep -qx 'result: 0' "$work/host.log" || { echo "the run at $dpi DPI did not export" >&2; exit 1; }
}

# At 150 % first, then at 100 %, whose report the preview page shows.
take_run 144 -144dpi
take_run 96 ""
cd "$work"
report=$(ls "$public"/Documents/BelExport/*.xml | head -n 1)
cp "$report" "$work/export.xml"
"$root/build/native/bin/tieout" --html "$work/export.html" --param period-from 4 --param period-to 3 \
  "$work/export.xml" > /dev/null
HOME=$work timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
  --no-first-run --window-size=900,1200 --screenshot="$docs/preview-page.png" "file://$work/export.html" 2>/dev/null
echo "picture: $docs/preview-page.png"
