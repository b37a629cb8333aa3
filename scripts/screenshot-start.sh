#!/usr/bin/env bash
# Pictures of a learner's first minutes on a fresh installation, on a virtual screen of
# 1280 x 1024: the first-run greeting and the sign-in after it, the module chooser with a long
# description, and the main window and the workspace with the media panel beside the lists.
# Usage: scripts/screenshot-start.sh <build folder> [<folder for the pictures>]   (needs xvfb, xauth)
set -euo pipefail
build=$(realpath "${1:?usage: $0 <build folder> [<folder>]}")
pictures=${2:-$build/start-pictures}

for program in xvfb-run Xvfb xauth; do
    command -v "$program" >/dev/null || { echo "$program is missing: run scripts/setup.sh as root" >&2; exit 1; }
done
cmake --build "$build" --target startdemo -j2
mkdir -p "$pictures"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$build/bin/startdemo" "$pictures"
ls "$pictures"/*.png
