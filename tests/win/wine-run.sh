#!/usr/bin/env bash
# Runs a program of the cross build under Wine, headless, with a time limit.
# The prefix lives beside the build's bin folder and is made on first use: no Mono or Gecko
# offer, and Wine's null graphics driver (real windows and messages, nothing drawn).
set -euo pipefail
exe=$1; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${BEL_WINEPREFIX:-$(dirname "$bindir")/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
"$(dirname "$0")/../../scripts/wineprefix.sh" "$WINEPREFIX" null
exec timeout --kill-after=10 "${BEL_TIMEOUT:-900}" wine "$exe" "$@"
