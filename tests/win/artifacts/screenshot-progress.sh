#!/usr/bin/env bash
# Takes a screenshot of the progress dialog during a real export under Xvfb, kept as a test
# artefact (not compared). Xvfb runs only for this and is stopped by its process id.
set -euo pipefail
bin=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
tieout=$3
out=$bin/artifacts
work=$bin/screenshot
mkdir -p "$out"
rm -rf "$work"
mkdir -p "$work"
cp "$bin/BelTri18ToKv25.exe" "$bin/BelHost.exe" "$bin/bel_iconprobe.dll" "$work/"
# The export itself takes a fraction of a second; the stand-in's library answers each account
# slowly, so the aggregation stays on screen long enough to be caught.
python3 - "$source_dir/standin/sample/standin.json" "$work/standin.json" <<'PY'
import json, sys
book = json.load(open(sys.argv[1], encoding="utf-8"))
for data_set in book["dataSets"]:
    data_set["latency"] = {"moveNextMs": 30}
json.dump(book, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
printf '[ProgramLevel]\r\nKV25=1\r\n' > "$work/KivoraDef.ini"

display=:$(( 90 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host=""
cleanup() {
  [ -n "$host" ] && kill "$host" 2>/dev/null || true
  WINEPREFIX=$bin/../wineprefix-x11 wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY=$display WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
export WINEPREFIX=$bin/../wineprefix-x11
"$source_dir/scripts/wineprefix.sh" "$WINEPREFIX" x11
# Without a window manager on the display, Wine draws the captions itself.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
# Wait for the display to accept clients.
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

report=$WINEPREFIX/drive_c/users/Public/screenshot.xml
rm -f "$report"
cd "$work"
timeout 300 wine BelHost.exe --path 'C:\users\Public\screenshot.xml' --timeout 240 BelTri18ToKv25.exe > host.log 2>&1 &
host=$!
shot=""
for _ in $(seq 1200); do
  # Wait until the bar has moved a good way, so the picture shows it working.
  if xwininfo -root -tree 2>/dev/null | grep -qE '集計中 [3-9][0-9]％'; then
    import -display "$display" -window root "$out/progress.png"
    shot=yes
    break
  fi
  kill -0 "$host" 2>/dev/null || break
  sleep 0.1
done
wait "$host" || true
host=""
cat host.log
[ -n "$shot" ] && [ -s "$out/progress.png" ] || { echo "no progress dialog appeared" >&2; exit 1; }
echo "screenshot: $out/progress.png"
# The report this run wrote is checked like every other one the tests write.
"$tieout" --schema "$source_dir/schema/report.xsd" "$report" > /dev/null
