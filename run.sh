#!/usr/bin/env bash
# Installs what is missing, builds, lays the first edition out beside the bundled stand-in data
# under out/run/ and starts it under Wine. With a display the real dialogs appear; without one
# the run is headless and the host program accepts the proposed conditions.
#   ./run.sh [Tri|Bas|Hol]
set -euo pipefail
cd "$(dirname "$0")"
edition=${1:-Tri}
scripts/setup.sh
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j2 --target Bel${edition}18ToKv25 BelHost
# The checking tool (native) reads the report as code page 932, validates it and writes the page.
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j2 --target tieout

program=out/run
mkdir -p "$program" out/xml out/settings
cp "build/win/bin/Bel${edition}18ToKv25.exe" build/win/bin/BelHost.exe "$program/"
[ -f "$program/KivoraDef.ini" ] || printf '[ProgramLevel]\r\nKV25=1\r\n' > "$program/KivoraDef.ini"
# The sample's folders point at out/ (Z: is the machine's root under Wine).
python3 - "$PWD" <<'PY'
import json, sys
root = sys.argv[1]
data = json.load(open(f"{root}/standin/sample/standin.json", encoding="utf-8"))
win = lambda p: "Z:" + p.replace("/", "\\") + "\\"
data["folders"] = {"output": win(f"{root}/out/xml"), "settings": win(f"{root}/out/settings")}
json.dump(data, open(f"{root}/out/run/standin.json", "w", encoding="utf-8"), ensure_ascii=False, indent=1)
PY

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$program"
if [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX=$PWD/../wineprefix-display
  ../../scripts/wineprefix.sh "$WINEPREFIX" x11
  wine BelHost.exe --interactive --timeout 3600 "Bel${edition}18ToKv25.exe"
else
  export WINEPREFIX=$PWD/../wineprefix-headless
  ../../scripts/wineprefix.sh "$WINEPREFIX" null
  # The proposed months and statement are accepted; the file goes to out/xml/.
  xml="Z:$(cd ../xml && pwd | tr / '\\')\\${edition}-export.xml"
  timeout 600 wine BelHost.exe --timeout 300 --output "$xml" "Bel${edition}18ToKv25.exe"
fi
echo "XML files: $(ls ../xml 2>/dev/null | tr '\n' ' ')"

# The report checked and previewed for a person: tieout validates it against the schema, ties
# it out and writes the page beside it. The chosen months are not in the report; the settings
# file remembers them (its last line is the run that just ended).
cd ../..
if [ -n "${DISPLAY:-}" ]; then
  report=$(ls -t out/xml/*.xml 2>/dev/null | head -n 1 || true)
else
  report=out/xml/${edition}-export.xml
fi
if [ -n "$report" ] && [ -f "$report" ]; then
  preview=${report%.xml}.html
  settings=$(LC_ALL=C tail -n 1 "out/settings/Bel${edition}18ToKV25.env" 2>/dev/null || true)
  months=${settings#*:}
  from=${months%%/*}; months=${months#*/}; to=${months%%/*}
  case "$from$to" in (*[!0-9]*|'') from=""; to="" ;; esac
  rm -f "$preview"
  status=0
  build/native/bin/tieout --schema schema/report.xsd --html "$preview" \
    --param period-from "$from" --param period-to "$to" "$report" > "${report%.xml}.tieout.txt" || status=$?
  case $status in
    0) verdict="valid, ties out" ;;
    1) verdict="valid, does not tie out: $(grep -m1 '^Does not tie out' "${report%.xml}.tieout.txt")" ;;
    *) verdict="not a valid export (see the line above)" ;;
  esac
  echo "report:  $PWD/$report"
  echo "tie-out: $verdict (tieout exit $status; details in ${report%.xml}.tieout.txt)"
  if [ -f "$preview" ]; then echo "preview: $PWD/$preview"; fi
fi
