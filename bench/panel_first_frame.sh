#!/usr/bin/env bash
# Time from the panel's show to its first paint on a real X server (Xvfb), in milliseconds.
#   bench/panel_first_frame.sh [build dir]
set -euo pipefail
build=${1:-build}
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$build/bench/panel/panel_bench"
