#!/usr/bin/env bash
# Builds every benchmark of bench/ (Release, in build-bench/ or $ORBIKAN_BENCH_DIR), runs each
# once, and prints one table: for every ratio a benchmark prints, our run, the baseline run of the
# same process, the ratio and its target (from bench/targets.tsv). A benchmark that prints no
# ratio is listed with its runs only; a ratio missing from targets.tsv shows "?" as its target.
#
#   scripts/bench-report.sh [BENCHMARK...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBIKAN_BENCH_DIR:-$top/build-bench}
benchmarks=("$@")
if ((${#benchmarks[@]} == 0)); then
    for source in "$top"/bench/*.cpp; do
        benchmarks+=("$(basename "$source" .cpp)")
    done
fi

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORBIKAN_BUILD_BENCH=ON -DORBIKAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${benchmarks[@]}" >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for benchmark in "${benchmarks[@]}"; do
    echo "running $benchmark" >&2
    QT_QPA_PLATFORM=offscreen "$build/bin/$benchmark" --benchmark_out="$results/$benchmark.csv" \
        --benchmark_out_format=csv >"$results/$benchmark.txt" 2>/dev/null
done

echo "| Benchmark | Comparison | Ours | Baseline | Ratio | Target | Met |"
echo "|---|---|---|---|---|---|---|"
for benchmark in "${benchmarks[@]}"; do
    awk -v benchmark="$benchmark" -F'\t' '
        # The runs of this benchmark (the CSV Google Benchmark writes): name -> time and unit, the
        # fastest of its repetitions, as the benchmark itself takes it; their summaries are left out.
        FILENAME ~ /\.csv$/ {
            if (FNR == 1 || $0 !~ /^"/) next
            split($0, field, ",")
            name = field[1]; gsub(/"/, "", name)
            if (name ~ /_(mean|median|stddev|cv)$/) next
            sub(/(\/(real_time|manual_time|min_time:[0-9.]+|repeats:[0-9]+|iterations:[0-9]+))+$/, "", name)
            if (!(name in fastest)) order[++runs] = name
            else if (field[3] + 0 >= fastest[name]) next
            fastest[name] = field[3] + 0
            time[name] = sprintf("%.3g %s", field[3], field[5])
            next
        }
        FILENAME ~ /targets\.tsv$/ {
            if ($0 ~ /^#/ || $1 != benchmark) next
            ours[$2] = $3; baseline[$2] = $4; target[$2] = $5
            next
        }
        # The ratio lines the benchmark printed.
        /^ratio .*: / {
            line = $0; sub(/^ratio /, "", line)
            value = line; sub(/.*: /, "", value)
            ratio = line; sub(/: [^:]*$/, "", ratio)
            key = ratio
            if (!(key in target)) { key = ratio; sub(/^[^\/]*/, "*", key) }
            our = "?"; base = "?"; goal = "?"; met = ""
            if (key in target) {
                own = ours[key]; if (own == "*") { own = ratio; sub(/\/.*/, "", own) }
                # "-": the ratio is of no runs, such as one of memory.
                our = own == "-" ? "-" : ((own in time) ? time[own] : "?")
                base = baseline[key] == "-" ? "-" : ((baseline[key] in time) ? time[baseline[key]] : "?")
                goal = target[key]
                split(goal, bound, " ")
                if (bound[1] == "<=") met = (value + 0 <= bound[2] + 0) ? "yes" : "NO"
                if (bound[1] == ">=") met = (value + 0 >= bound[2] + 0) ? "yes" : "NO"
            }
            printf "| %s | %s | %s | %s | %s | %s | %s |\n", benchmark, ratio, our, base, value, goal, met
            printed++
        }
        END {
            if (printed) exit
            for (i = 1; i <= runs; i++)
                printf "| %s | (%s) | %s | | | - | |\n", benchmark, order[i], time[order[i]]
        }
    ' "$results/$benchmark.csv" "$top/bench/targets.tsv" "$results/$benchmark.txt"
done
