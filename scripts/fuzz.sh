#!/usr/bin/env bash
# Builds the fuzz targets with Clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each from its seeds (our fixtures) for a bounded time, one after the other, at low
# priority. Needs clang and libclang-rt-14-dev; not part of CI.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     300 seconds each, every target by default
#
# Inputs that reach new code collect in $build/corpus/TARGET and are reused by the next run;
# a finding is written to $build/findings/TARGET/ and stops that target's run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIKAN_FUZZ_DIR:-$top/build-fuzz}
seconds=${1:-300}
shift || true

# Seeds and dictionary of each target: the same fixtures that fuzz/CMakeLists.txt replays.
declare -A seeds=(
    [profilefile_fuzz]="autotests/data/profile/*.ini data/*.ini data/Users/*/*.ini data/Modules/*/Tests/*.ini"
    [testrun_fuzz]="data/Modules/*/Tests/*.ini autotests/data/testrun/*.ini"
    [rtfreader_fuzz]="autotests/data/*.rtf autotests/data/rtf/*.rtf"
    [jpegdecoder_fuzz]="autotests/data/*.jpg"
    [questionbank_fuzz]="autotests/data/questionbank/*"
)
declare -A dictionaries=(
    [profilefile_fuzz]=fuzz/profile.dict
    [testrun_fuzz]=fuzz/profile.dict
    [rtfreader_fuzz]=fuzz/rtf.dict
    [questionbank_fuzz]=fuzz/gift.dict
)
targets=("$@")
((${#targets[@]})) || targets=(profilefile_fuzz testrun_fuzz rtfreader_fuzz jpegdecoder_fuzz questionbank_fuzz)

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBIKAN_BUILD_FUZZ=ON -DORBIKAN_BUILD_TESTS=OFF -DORBIKAN_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
nice cmake --build "$build" --parallel 2 --target "${targets[@]}"

cd "$top"
shopt -s nullglob
summary=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    # libFuzzer reads folders: the seeds are copied into one.
    rm -rf "$build/seeds/$target"
    mkdir -p "$build/seeds/$target"
    # shellcheck disable=SC2206  # the globs are meant to expand
    seedFiles=(${seeds[$target]})
    cp "${seedFiles[@]}" "$build/seeds/$target/"
    options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
             -artifact_prefix="$build/findings/$target/")
    [[ -n ${dictionaries[$target]:-} ]] && options+=(-dict="${dictionaries[$target]}")
    log="$build/$target.log"
    status=0
    # Temporary files of the targets go to memory when it can hold them.
    TMPDIR=$([[ -d /dev/shm ]] && echo /dev/shm || echo /tmp) \
    LSAN_OPTIONS=suppressions=fuzz/lsan.supp QT_QPA_PLATFORM=offscreen \
        nice -n 15 "$build/bin/$target" "${options[@]}" "$build/corpus/$target" "$build/seeds/$target" \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    outcome=$([[ $status -eq 0 ]] && echo "no finding" || echo "FINDING, see $log")
    summary+=("$(printf '%-18s %12s executions  %-10s %s' "$target" "${runs:-?}" "${coverage:-}" "$outcome")")
done
printf '%s\n' "${summary[@]}"
