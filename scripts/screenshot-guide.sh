#!/usr/bin/env bash
# Takes the pictures of the user guide (data/Help/images) from our own windows on a virtual screen
# of 1024 x 768: the learner's and the teacher's windows on the sample installation (guidedemo),
# and the statistics windows on a made-up class of five (statsdemo). Rerun it whenever a window
# changes, then look at the guide (data/Help/index.html).
# The demos install in /opt/orbikan, the folder the package installs to, so that the pictures show
# it and no temporary folder; each runs in a mount namespace of its own with an empty /opt, so the
# system's /opt is neither seen nor changed (unshare, from util-linux).
# Usage: scripts/screenshot-guide.sh <build folder>      (needs xvfb and xauth, see setup.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: $0 <build folder>}")
images=$top/data/Help/images

for program in xvfb-run Xvfb xauth unshare; do
    command -v "$program" >/dev/null || { echo "$program is missing: run scripts/setup.sh as root" >&2; exit 1; }
done
cmake --build "$build" --target guidedemo statsdemo -j2

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
installation=/opt/orbikan
inOwnOpt=(unshare --mount --map-root-user sh -c 'mount -t tmpfs demo /opt && exec "$@"' sh)
onScreen=("${inOwnOpt[@]}" xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb)
"${onScreen[@]}" "$build/bin/guidedemo" "$shots" "$installation"
mkdir "$shots/stats"
"${onScreen[@]}" "$build/bin/statsdemo" "$shots/stats" "$installation"
mv "$shots/stats/tstat.png" "$shots/statistics.png"
mv "$shots/stats/stat-latest.png" "$shots/statprogram.png"
mv "$shots/stats/stat-questions.png" "$shots/statquestions.png"

mkdir -p "$images"
rm -f "$images"/*.png
cp "$shots"/*.png "$images/"
ls -l "$images"
