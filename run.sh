#!/usr/bin/env bash
# Installs what is missing, builds, and runs surfplot with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target surfplot -j "$(nproc)" >&2
exec build/surfplot "$@"
