#!/usr/bin/env bash
# Takes the pictures of the user guide (data/Help/images) from our own windows on a virtual screen
# of 1024 x 768: the learner's and the teacher's windows on the sample installation (guidedemo),
# and the two statistics windows on a made-up class of five (statsdemo). Rerun it whenever a window
# changes, then look at the guide (data/Help/index.html).
# Usage: scripts/screenshot-guide.sh <build folder>      (needs xvfb and xauth, see setup.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: $0 <build folder>}")
images=$top/data/Help/images

for program in xvfb-run Xvfb xauth; do
    command -v "$program" >/dev/null || { echo "$program is missing: run scripts/setup.sh as root" >&2; exit 1; }
done
cmake --build "$build" --target guidedemo statsdemo -j2

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
onScreen=(xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb)
"${onScreen[@]}" "$build/bin/guidedemo" "$shots"
mkdir "$shots/stats"
"${onScreen[@]}" "$build/bin/statsdemo" "$shots/stats"
mv "$shots/stats/tstat.png" "$shots/statistics.png"
mv "$shots/stats/stat-latest.png" "$shots/statprogram.png"

mkdir -p "$images"
rm -f "$images"/*.png
cp "$shots"/*.png "$images/"
ls -l "$images"
