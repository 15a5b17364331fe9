#!/usr/bin/env bash
# Times surfplot --render of the default picture with and without --axes, as whole processes,
# start-up included: the axes load the vector module (cairo and FreeType) and the font for their
# text. hyperfine runs each RUNS times (21 unless given) after warming up; prints the median
# elapsed time, the mean processor time (user + system) and each one's ratio to the plain PNG.
#   bench/render_axes.sh [RUNS] [PROGRAM]
# PROGRAM defaults to build-bench/surfplot, built in Release when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
surfplot=${2:-build-bench/surfplot}
if [[ ! -x $surfplot ]]; then
    scripts/install-deps.sh bench >&2
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-bench --target surfplot surfplot_vector -j "$(nproc)" >&2
fi
command -v hyperfine >/dev/null || scripts/install-deps.sh bench >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=("png" "png --axes" "svg --axes" "pdf --axes")
commands=(
    "$surfplot --render $work/plain.png"
    "$surfplot --render $work/axes.png --axes"
    "$surfplot --render $work/axes.svg --axes"
    "$surfplot --render $work/axes.pdf --axes"
)
# Without a shell between hyperfine and the program (-N), only the program is timed.
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/times.json" "${commands[@]}" >/dev/null

printf '| surfplot --render of the default picture (%d runs each) | elapsed, median, ms | processor, mean, ms | elapsed / plain PNG |\n' "$runs"
printf '| --- | ---: | ---: | ---: |\n'
awk -F'[:,]' 'BEGIN { n = 0 }
    /"median"/ { median[n] = $2 }
    /"user"/   { usr[n] = $2 }
    /"system"/ { sys[n] = $2; ++n }
    END { for (k = 0; k < n; ++k) print median[k], usr[k] + sys[k], median[k] / median[0] }' "$work/times.json" |
while read -r median processor ratio; do
    awk -v f="${names[0]}" -v e="$median" -v p="$processor" -v r="$ratio" \
        'BEGIN { printf "| %s | %.1f | %.1f | %.2f |\n", f, e * 1000, p * 1000, r }'
    names=("${names[@]:1}")
done
