#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite through CTest; then builds a second
# tree under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, or $ORBIKAN_ASAN_BUILD_DIR)
# and runs the whole suite there once. ORBIKAN_SANITIZE=0 leaves the second run out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "${ORBIKAN_BUILD_DIR:-$top/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600

if [[ ${ORBIKAN_SANITIZE:-1} != 0 ]]; then
    asan=${ORBIKAN_ASAN_BUILD_DIR:-$top/build-asan}
    ORBIKAN_BUILD_DIR=$asan "$top/scripts/build.sh" -DORBIKAN_SANITIZE=ON
    cd "$asan"
    # A finding ends the suite that meets it, and so fails the run. Leaks of the libraries we call
    # (fonts, media) are listed in lsan.supp; our own are reported.
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 900
fi
