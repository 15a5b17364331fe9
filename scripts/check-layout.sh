#!/usr/bin/env bash
# Checks the rules that keep the rooms apart (README, "Layout"): each folder includes only its
# own headers and those of the rooms before it; Qt only in window/; libpng, cairo, the font
# libraries and dlfcn.h only in files/; the processor's intrinsics only in numeric/. Prints every
# include that breaks a rule; exits 1 if any.
#   scripts/check-layout.sh [SOURCE_FOLDER]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

# The rooms in order, and the rooms each may include besides its own.
rooms=(numeric formula surface view files app window)
declare -A allowed=(
    [numeric]=""
    [formula]="numeric"
    [surface]="numeric formula"
    [view]="numeric surface"
    [files]="numeric surface view"
    [app]="numeric formula surface view files"
    [window]="numeric formula surface view files app"
)
# System headers only one room may include, by the pattern of their name.
declare -A owner_of_system=(
    ['<Q|<qt']=window
    ['<png\.h>|<cairo|<ft2build\.h>|<freetype|<fontconfig|<dlfcn\.h>']=files
    ['<[a-z0-9]*intrin\.h>']=numeric
)

broken=0
report() { echo "$1: $2"; broken=1; }

for room in "${rooms[@]}"; do
    [[ -d "$room" ]] || { report "$room" "the folder is missing"; continue; }
    while IFS= read -r line; do
        file=${line%%:*}
        included=$(sed -E 's/^[^#]*#[[:space:]]*include[[:space:]]*//' <<<"${line#*:}")
        if [[ $included =~ ^\"([a-z]+)/ ]]; then
            other=${BASH_REMATCH[1]}
            [[ $other == "$room" || " ${allowed[$room]} " == *" $other "* ]] ||
                report "$file" "includes $included: $room/ may use only ${allowed[$room]:-nothing of ours}"
            continue
        fi
        for pattern in "${!owner_of_system[@]}"; do
            owner=${owner_of_system[$pattern]}
            if [[ $included =~ ^($pattern) && $room != "$owner" ]]; then
                report "$file" "includes $included: only $owner/ may"
            fi
        done
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*include' -r "$room" --include='*.h' --include='*.cpp')
done
exit $broken
