#!/usr/bin/env bash
# Times surfplot --render of the default picture against gnuplot drawing the same 41 x 41
# wireframe of exp(-x^2-y^2) over [-2.5, 2.5] x [-2.5, 2.5] into a 600 x 500 PNG. Both run as
# whole processes, start-up included, alternating, RUNS times each (21 unless given); prints the
# median times and their ratio. Then, in the same run, the fine grid with hidden lines removed:
# surfplot --render --steps=400 --hidden-lines=remove against gnuplot's set hidden3d with
# set isosamples 401, timed by hyperfine FINE_RUNS times each (5 unless given).
#   bench/compare_peers.sh [RUNS [FINE_RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-21}
fine_runs=${2:-5}
surfplot=build-bench/surfplot
if [[ ! -x $surfplot ]]; then
    scripts/install-deps.sh bench >&2
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-bench --target surfplot -j "$(nproc)" >&2
fi
command -v gnuplot >/dev/null && command -v hyperfine >/dev/null || scripts/install-deps.sh bench >&2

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
# The same surface on 401 x 401 samples, the lines the surface hides left out.
cat >"$work/hidden.gp" <<GNUPLOT
set terminal $terminal size 600,500
set output '$work/gnuplot-hidden.png'
unset key
unset border
unset tics
set hidden3d
set samples 401, 401
set isosamples 401, 401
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

echo "before: $(uptime)" >&2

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

# The fine grid with hidden lines removed, both commands in one hyperfine run, alternating.
hyperfine --style none --warmup 1 --runs "$fine_runs" --export-json "$work/fine.json" \
    -n surfplot "$surfplot --render $work/surfplot-hidden.png --steps=400 --hidden-lines=remove" \
    -n gnuplot "gnuplot $work/hidden.gp" >/dev/null
python3 - "$work/fine.json" "$fine_runs" "$terminal" <<'PYTHON'
import json, statistics, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = (statistics.median(results[name]["times"]) for name in ("surfplot", "gnuplot"))
print()
print(f"| whole process, 401 x 401 grid, hidden lines removed, to a 600 x 500 PNG (hyperfine, median of {sys.argv[2]} runs) | ms |")
print("| --- | ---: |")
print(f"| surfplot --render --steps=400 --hidden-lines=remove | {ours * 1000:.1f} |")
print(f"| gnuplot, {sys.argv[3]} terminal, set hidden3d, set isosamples 401 | {theirs * 1000:.1f} |")
print(f"| surfplot / gnuplot | {ours / theirs:.4f} |")
PYTHON
echo "after: $(uptime)" >&2
