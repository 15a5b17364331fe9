#!/usr/bin/env bash
# Installs what is missing, builds with warnings on, and runs every test: the suite, the same suite
# built again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz
# target. Ends with one line that sums up every CTest run: "N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test || exit 1

jobs=$(nproc)
passed=0
failed=0
status=0

# Runs one part with its output shown and adds its CTest summary to the totals. A part that fails
# without a failed test to show for it (a build that breaks) counts as one failed test.
run_part() {
    local log code summary
    log=$(mktemp)
    "$@" 2>&1 | tee "$log"
    code=${PIPESTATUS[0]}
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    rm -f "$log"
    local part_failed=0 part_total=0
    if [[ -n "$summary" ]]; then
        read -r part_failed part_total <<<"$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/' <<<"$summary")"
    fi
    if [[ $code -ne 0 ]]; then
        status=1
        [[ $part_failed -eq 0 ]] && part_failed=1 part_total=$((part_total + 1))
    fi
    passed=$((passed + part_total - part_failed))
    failed=$((failed + part_failed))
}

suite() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build build -j "$jobs" &&
        ctest --test-dir build -j "$jobs" --output-on-failure --no-tests=error
}

run_part suite
run_part scripts/test-sanitizers.sh
run_part fuzz/run.sh 10

echo "$passed passed, $failed failed"
[[ $status -eq 0 && $failed -eq 0 ]]
