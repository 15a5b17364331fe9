#!/usr/bin/env bash
# Installs what is missing, builds, and runs surfplot with the arguments given. With no
# arguments and no display to open windows on, it draws the default picture into surfplot.png.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target surfplot -j "$(nproc)" >&2

if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    build/surfplot --render surfplot.png
    echo "No display to open the windows on: drew the default surface into $(pwd)/surfplot.png instead." >&2
    exit 0
fi
exec build/surfplot "$@"
