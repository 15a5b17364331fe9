#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz) and runs each for SECONDS, two at a time,
# as CTest tests. Exits non-zero on any finding; the input that caused it is kept in
# build-fuzz/fuzz/findings/, the new inputs found along the way in build-fuzz/fuzz/found/.
#   fuzz/run.sh [SECONDS]    (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSURFPLOT_WITH_QT=OFF -DSURFPLOT_TESTS=OFF -DSURFPLOT_FUZZ=ON -DSURFPLOT_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build-fuzz -j 2 --target fuzzers
ctest --test-dir build-fuzz -j 2 -L fuzz --output-on-failure --no-tests=error
