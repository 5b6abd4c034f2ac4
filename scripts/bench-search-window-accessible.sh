#!/usr/bin/env bash
# The search window's search to the 5000 limit with the accessibility bridge on and a listener
# for object events registered over AT-SPI (as a screen reader does), against the same search
# with the bridge off, on Xvfb with a window manager. Needs at-spi2-core and python3-pyatspi.
# Usage: scripts/bench-search-window-accessible.sh [BUILD_FOLDER]   (default: build-bench, from `cmake --preset bench`)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-bench"}
bench="$build/bench/bench_search_window"
launcher=/usr/libexec/at-spi-bus-launcher
if [[ ! -x $launcher ]] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "needs at-spi2-core and python3-pyatspi (apt-get install at-spi2-core python3-pyatspi)" >&2
    exit 2
fi

exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" dbus-run-session -- bash -c '
    bench=$1 launcher=$2 listener=$3
    openbox >/dev/null 2>&1 &
    sleep 1
    limit() { sed -n "s/^search to the 5000 limit *\([0-9.]*\) ms.*/\1/p"; }
    off=$(QT_QPA_PLATFORM=xcb "$bench" | limit)
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    sleep 1
    /usr/bin/python3 "$listener" &
    sleep 2
    on=$(QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench" | limit)
    kill %2 %3 %1 2>/dev/null || true
    echo "search to the 5000 limit, bridge off:              $off ms"
    echo "search to the 5000 limit, bridge on with listener: $on ms"
    awk -v on="$on" -v off="$off" "BEGIN { printf \"ratio on/off %.2f (goal <= 1.5)\n\", on / off }"
' bash "$bench" "$launcher" "$root/bench/screenreader_listener.py"
