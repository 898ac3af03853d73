#!/usr/bin/env bash
# Times whole runs of the first edition under Wine, as a user starts them from the host: start
# and cancel the conditions dialog, then exports of books of several sizes (made by
# standin/tools/make_book.py), each the median of several runs, under Wine's null graphics
# driver and, when Xvfb is installed, under the X11 driver on a virtual display of its own.
# Not a test: it prints a table and checks only that every export wrote its file.
#
#   bench/whole_run.sh [--build build/win] [--runs 3] [--sizes "100 1000 10000 100000"]
#                      [--display :197] [--no-null] [--no-x11] [--server cold|warm]
#
# --server cold (default) starts every run with no Wine server up, as a program started on its
# own; warm keeps one server up for all runs, as while the host application runs under Wine.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$source_dir/build/win
runs=3
sizes="100 1000 10000 100000"
display=:197
x11=yes
null=yes
server=cold
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --no-x11) x11=no; shift ;;
    --no-null) null=no; shift ;;
    --server) server=$2; shift 2 ;;
    *) echo "whole_run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
bin=$build/bin
for file in BelTri18ToKv25.exe BelHost.exe bel_iconprobe.dll; do
  [ -f "$bin/$file" ] || { echo "whole_run.sh: $bin/$file missing; build $build first" >&2; exit 2; }
done

work=$build/bench-whole-run
rm -rf "$work"
mkdir -p "$work"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
# A run that hangs is ended; the figures of a hung run are not figures.
run_limit=900
xvfb=""
cleanup() {
  for prefix in "$build/wineprefix-bench" "$build/wineprefix-bench-x11"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Windows form of a Linux path (Z: is the machine's root under Wine).
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# One program folder per book, made once and reused by every run and driver.
prepare() {  # prepare NAME ACCOUNTS(0 = the bundled sample)
  local folder=$work/$1
  mkdir -p "$folder"
  cp "$bin/BelTri18ToKv25.exe" "$bin/BelHost.exe" "$bin/bel_iconprobe.dll" "$folder/"
  printf '[ProgramLevel]\r\nKV25=1\r\n' > "$folder/KivoraDef.ini"
  if [ "$2" = 0 ]; then
    cp "$source_dir/standin/sample/standin.json" "$folder/standin.json"
  else
    python3 "$source_dir/standin/tools/make_book.py" --accounts "$2" --out "$folder/standin.json" \
      --folder "$(winpath "$folder")"
  fi
}

now() { date +%s.%N; }

# Seconds of one run; fails when the run did not end as asked.
time_run() {  # time_run FOLDER cancel|export
  local folder=$1 start end
  rm -f "$folder/out.xml" "$folder/host.log"
  if [ "$server" = cold ]; then wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; fi
  start=$(now)
  if [ "$2" = cancel ]; then
    (cd "$folder" && timeout $run_limit wine BelHost.exe --cancel --timeout $run_limit BelTri18ToKv25.exe > host.log 2>&1) || true
    end=$(now)
    grep -q '^result: 1' "$folder/host.log" || { cat "$folder/host.log" >&2; return 1; }
  else
    (cd "$folder" && timeout $run_limit wine BelHost.exe --path "$(winpath "$folder/out.xml")" --timeout $run_limit \
      BelTri18ToKv25.exe > host.log 2>&1) || true
    end=$(now)
    grep -q '^result: 0' "$folder/host.log" && [ -s "$folder/out.xml" ] || { cat "$folder/host.log" >&2; return 1; }
  fi
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs everything in the current prefix and prints the driver's table.
measure() {  # measure DRIVER-LABEL
  local label=$1 cancel times t size per ratio book_cancel
  # A server that stays up between runs, as it does while the host application runs under Wine.
  if [ "$server" = warm ]; then wineserver -p </dev/null >/dev/null 2>&1 || true; fi
  # A first start warms the prefix (services, fonts); it is not counted.
  time_run "$work/sample" cancel >/dev/null
  times=()
  for _ in $(seq "$runs"); do times+=("$(time_run "$work/sample" cancel)"); done
  cancel=$(median "${times[@]}")
  printf '\n%s driver, %s Wine server (median of %s runs, seconds)\n' "$label" "$server" "$runs"
  printf '%-26s %9s %12s %10s %14s   %s\n' run seconds "us/account" "x cancel" "book's cancel" "all runs"
  printf '%-26s %9.2f %12s %10.2f %14s   %s\n' "start, cancel" "$cancel" "" 1 "" "${times[*]}"
  for size in $sizes; do
    # The same start and cancel with this book: what the stand-in's reading of it costs.
    times=()
    for _ in $(seq "$runs"); do times+=("$(time_run "$work/book$size" cancel)"); done
    book_cancel=$(median "${times[@]}")
    times=()
    for _ in $(seq "$runs"); do times+=("$(time_run "$work/book$size" export)"); done
    t=$(median "${times[@]}")
    per=$(awk -v t="$t" -v n="$size" 'BEGIN { print t * 1000000 / n }')
    ratio=$(awk -v t="$t" -v c="$cancel" 'BEGIN { print t / c }')
    printf '%-26s %9.2f %12.0f %10.2f %14.2f   %s\n' "export, $size accounts" "$t" "$per" "$ratio" "$book_cancel" \
      "$(printf '%.2f ' "${times[@]}")"
  done
  wineserver -k 2>/dev/null || true
}

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "wine: $(wine --version 2>/dev/null)"
prepare sample 0
for size in $sizes; do prepare "book$size" "$size"; done

if [ "$null" = yes ]; then
  export WINEPREFIX=$build/wineprefix-bench
  "$source_dir/scripts/wineprefix.sh" "$WINEPREFIX" null
  (unset DISPLAY; measure null)
fi

if [ "$x11" = yes ] && command -v Xvfb >/dev/null; then
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display WINEPREFIX=$build/wineprefix-bench-x11
  for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
  "$source_dir/scripts/wineprefix.sh" "$WINEPREFIX" x11
  # Without a window manager on the display, Wine draws the captions itself.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  measure "X11 (Xvfb $display)"
fi
