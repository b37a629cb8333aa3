#!/usr/bin/env bash
# A picture of the test window in the middle of a test, on a virtual screen of 1280 x 1024.
# Usage: scripts/screenshot-testwindow.sh <build folder> [<picture.png>]
set -euo pipefail

build=${1:?usage: $0 <build folder> [<picture.png>]}
picture=${2:-$build/testwindow-1280x1024.png}

cmake --build "$build" --target testwindowdemo -j2
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$build/bin/testwindowdemo" "$picture"
echo "$picture"
