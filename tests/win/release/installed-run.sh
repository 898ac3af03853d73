#!/usr/bin/env bash
# The installed form: the release's install zip (it holds no debug file) unpacked into a fresh
# Wine prefix, the sample data and a KivoraDef.ini laid out beside the first edition, and one
# export through the host program.
# The report must be the sample's expected file, byte for byte, and valid by the shipped schema.
#   installed-run.sh SOURCE DIST BIN WORK      (SOURCE: the files of the release's commit;
#                                              BIN: the build's host program)
set -euo pipefail
source_dir=$(cd "$1" && pwd); dist=$(cd "$2" && pwd); bin=$(cd "$3" && pwd); work=$4
version=$(head -n 1 "$source_dir/VERSION")
name=BelExport-$version
rm -rf "$work"
mkdir -p "$work/xml" "$work/settings"
work=$(cd "$work" && pwd)

python3 -m zipfile -e "$dist/$name.zip" "$work/"
program=$work/$name
[ -f "$program/BelTri18ToKv25.exe" ] || { echo "the zip holds no $name/BelTri18ToKv25.exe" >&2; exit 1; }
# The host plays the tax filing application; it is no part of the release.
cp "$bin/BelHost.exe" "$bin/bel_iconprobe.dll" "$program/"
printf '[ProgramLevel]\r\nKV25=1\r\n' > "$program/KivoraDef.ini"
# The sample's folders, pointed into this test's folder (Z: is the machine's root under Wine).
python3 - "$source_dir/standin/sample/standin.json" "$program/standin.json" "$work" <<'PY'
import json, sys
book = json.load(open(sys.argv[1], encoding="utf-8"))
win = lambda path: "Z:" + path.replace("/", "\\") + "\\"
book["folders"] = {"output": win(sys.argv[3] + "/xml"), "settings": win(sys.argv[3] + "/settings")}
json.dump(book, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY

export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() { wineserver -k 2>/dev/null || true; }
trap cleanup EXIT
"$source_dir/scripts/wineprefix.sh" "$WINEPREFIX" null
report=$work/xml/installed.xml
host_report="Z:$(printf '%s' "$report" | tr / '\\')"
# The host accepts the proposed months (the whole fiscal year) and answers the finish message.
(cd "$program" && timeout --kill-after=10 300 wine BelHost.exe --function 3 --path "$host_report" \
  --timeout 240 BelTri18ToKv25.exe) > "$work/host.log" 2>&1 || true
cat "$work/host.log"
grep -qx 'result: 0' "$work/host.log" || { echo "the installed program did not export" >&2; exit 1; }
[ -s "$report" ] || { echo "no report at $report" >&2; exit 1; }
cmp "$report" "$source_dir/tests/win/e2e/data/expected_D012.xml" ||
  { echo "the installed program's report is not the sample's expected file" >&2; exit 1; }
xmllint --noout --schema "$program/schema/report.xsd" "$report"
ls "$work/settings/BelTri18ToKV25.env" >/dev/null || { echo "no settings line was saved" >&2; exit 1; }
echo "installed $name: the sample exported as expected"
