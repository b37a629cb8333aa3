#!/usr/bin/env bash
# Configures and builds into build/ (or $ORBIKAN_BUILD_DIR), passing any extra arguments to CMake.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIKAN_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
