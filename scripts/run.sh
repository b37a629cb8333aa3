#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample installation.
# The sample (data/) is copied once to build/home, so what the program writes stays out of the sources.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIKAN_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
home=$build/home
if [[ ! -d $home ]]; then
    cp -r "$top/data" "$home"
fi
echo "Sample installation: $home (learner: class 7А, surname Иванов, password 12345)"
export ORBIKAN_HOME=$home
exec "$build/bin/ORBIKAN"
