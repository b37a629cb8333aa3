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
export ORBIKAN_HOME=$home
echo "Sample installation: $home (learner: class 7А, surname Иванов, password 12345)"
tool=$build/bin/orbikan-tool
"$tool" test show "$home/Modules/Пример/Tests/Дроби.ini"
echo
"$tool" test check "$home/Modules/Пример/Tests/Дроби.ini"
"$tool" test run "$home/Modules/Пример/Tests/Дроби.ini" --answers 1=1,2=1,3=2 --seconds 45
