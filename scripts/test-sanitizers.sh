#!/usr/bin/env bash
# Builds the whole test suite a second time with gcc under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, in build-asan, and runs it. A report fails the test that made it:
# the programs the tests start are built the same way, and a report makes them exit with 99,
# a code that no test expects.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# Also in force while building: the build runs each test program to list its tests.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:exitcode=99"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=99"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure --no-tests=error
