#!/usr/bin/env bash
# Rewrites the generated files of the sample installation in data/ (pictures, sounds, lessons,
# tests, settings, the sample learner). The help page in data/Help is written by hand.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" >/dev/null
"${ORBIKAN_BUILD_DIR:-$top/build}/bin/orbikan-samplegen" "$top/data"
