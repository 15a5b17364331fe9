#!/usr/bin/env bash
# Installs what is missing, builds in Release in build-bench, runs every benchmark and prints one
# table of the results with the ratios between them. Arguments go to the benchmark program:
#   ./bench/run.sh --benchmark_filter=evaluate    only the evaluator
#   ./bench/run.sh --benchmark_repetitions=9      more repetitions on a busy machine
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench >&2

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSURFPLOT_BENCH=ON >/dev/null
cmake --build build-bench --target surfplot_bench surfplot surfplot_vector -j "$(nproc)" >&2

# Repetitions, interleaved at random, give medians that a passing load disturbs little; the
# ratios compare benchmarks of the same run.
# The machine may be shared: its load before and after goes with the table.
echo "before: $(uptime)" >&2
QT_QPA_PLATFORM=offscreen build-bench/surfplot_bench --table \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.2 "$@"
echo "after: $(uptime)" >&2
