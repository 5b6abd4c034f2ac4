#!/usr/bin/env bash
# Runs the search window benchmark on a real X server: Xvfb with a window manager.
# Usage: scripts/bench-search-window.sh [BUILD_FOLDER]   (default: build-bench, from `cmake --preset bench`)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-bench"}
bench="$build/bench/bench_search_window"

exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb "$1"
    status=$?
    kill "$wm" 2>/dev/null || true
    exit $status
' bash "$bench"
