#!/usr/bin/env bash
# Times surfplot --render of the default picture into each picture format, as whole processes,
# start-up included: PNG and PPM from the raster, SVG and PDF through the vector module (which
# loads cairo). hyperfine runs each RUNS times (21 unless given) after warming up; prints the
# median elapsed time, the mean processor time (user + system) and the file sizes.
#   bench/render_formats.sh [RUNS] [PROGRAM]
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
formats=(png ppm svg pdf)

commands=()
for format in "${formats[@]}"; do commands+=("$surfplot --render $work/default.$format"); done
# Without a shell between hyperfine and the program (-N), only the program is timed.
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/times.json" "${commands[@]}" >/dev/null

# hyperfine's JSON lists, for each command in turn, its median, then user and system means.
printf '| surfplot --render of the default picture (%d runs each) | elapsed, median, ms | processor, mean, ms | file, KB |\n' "$runs"
printf '| --- | ---: | ---: | ---: |\n'
awk -F'[:,]' 'BEGIN { n = 0 }
    /"median"/ { median[n] = $2 }
    /"user"/   { usr[n] = $2 }
    /"system"/ { sys[n] = $2; ++n }
    END { for (k = 0; k < n; ++k) print median[k], usr[k] + sys[k] }' "$work/times.json" |
while read -r median processor; do
    format=${formats[0]}
    formats=("${formats[@]:1}")
    size=$(stat -c %s "$work/default.$format")
    awk -v f="$format" -v e="$median" -v p="$processor" -v s="$size" \
        'BEGIN { printf "| %s | %.1f | %.1f | %.1f |\n", f, e * 1000, p * 1000, s / 1024 }'
done
