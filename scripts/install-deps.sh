#!/usr/bin/env bash
# Installs the Debian packages that surfplot needs for one purpose, only those missing.
#   scripts/install-deps.sh build   - compiler, CMake, Qt and cairo: enough to build and run the program
#   scripts/install-deps.sh test    - build, plus everything the test suite uses
#   scripts/install-deps.sh bench   - test, plus the benchmark libraries and the peers measured against
set -euo pipefail

purpose=${1:-build}

build_packages=(cmake ninja-build g++ qt6-base-dev libpng-dev libcairo2-dev libfreetype-dev pkgconf fonts-dejavu-core fonts-liberation2 dpkg-dev file)
test_packages=(libgtest-dev locales xvfb xdotool xclip imagemagick x11-utils clang-14 libclang-rt-14-dev poppler-utils librsvg2-bin libxml2-utils)
bench_packages=(libbenchmark-dev libmuparser-dev gnuplot-nox valgrind hyperfine)

case "$purpose" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) wanted=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: $0 build|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
