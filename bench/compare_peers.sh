#!/usr/bin/env bash
# Times surfplot --render of the default picture against gnuplot drawing the same 41 x 41
# wireframe of exp(-x^2-y^2) over [-2.5, 2.5] x [-2.5, 2.5] into a 600 x 500 PNG. Both run as
# whole processes, start-up included, alternating, RUNS times each (21 unless given); prints the
# median times and their ratio.
#   bench/compare_peers.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
surfplot=build-bench/surfplot
if [[ ! -x $surfplot ]]; then
    scripts/install-deps.sh bench >&2
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-bench --target surfplot -j "$(nproc)" >&2
fi
command -v gnuplot >/dev/null || scripts/install-deps.sh bench >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# pngcairo where this gnuplot has it, else the libgd png terminal.
terminal=png
gnuplot -e 'set terminal' 2>&1 | grep -qw pngcairo && terminal=pngcairo
cat >"$work/surface.gp" <<GNUPLOT
set terminal $terminal size 600,500
set output '$work/gnuplot.png'
unset key
unset border
unset tics
unset hidden3d
set samples 41, 41
set isosamples 41, 41
splot [-2.5:2.5] [-2.5:2.5] exp(-x**2-y**2) with lines linecolor rgb "red"
GNUPLOT

# Elapsed microseconds of one run of the command, from bash's own clock.
elapsed() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run of each before measuring: the files are then in the page cache for both.
"$surfplot" --render "$work/surfplot.png"
gnuplot "$work/surface.gp"

for ((k = 0; k < runs; ++k)); do
    elapsed "$surfplot" --render "$work/surfplot.png" >>"$work/surfplot.times"
    elapsed gnuplot "$work/surface.gp" >>"$work/gnuplot.times"
done

ours=$(median <"$work/surfplot.times")
theirs=$(median <"$work/gnuplot.times")
awk -v ours="$ours" -v theirs="$theirs" -v runs="$runs" -v terminal="$terminal" 'BEGIN {
    printf "| whole process, default picture to a 600 x 500 PNG (median of %d runs, alternating) | ms |\n", runs
    printf "| --- | ---: |\n"
    printf "| surfplot --render | %.1f |\n", ours / 1000
    printf "| gnuplot, %s terminal, same 41 x 41 wireframe | %.1f |\n", terminal, theirs / 1000
    printf "| gnuplot / surfplot | %.2f |\n", theirs / ours
}'
