#!/usr/bin/env bash
# The README's pictures, drawn by surfplot itself.
#   scripts/readme-pictures.sh [SURFPLOT]          draws them again into docs/images
#   scripts/readme-pictures.sh --check [SURFPLOT]  fails when a picture differs from what SURFPLOT
#                                                  draws now (pixels compared, not file bytes)
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [[ ${1:-} == --check ]]; then check=true; shift; fi
surfplot=${1:-build/surfplot}

# file in docs/images | the options of surfplot --render (the README shows the same commands); a
# PNG is compared pixel by pixel, an SVG by the pixels that rsvg-convert draws of it
pictures=(
    "default.png|"
    "egg-crate.png|--formula=sin(2*x)*cos(2*y)/2 --bx1=-3 --bx2=3 --by1=-3 --by2=3 --x1=-6 --x2=6 --y1=-3.5 --y2=3.5"
    "saddle.png|--formula=(x^2-y^2)/5 --x1=-6 --x2=6 --y1=-3.4 --y2=3.4"
    "ripple.png|--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4)"
    "twin-peaks.png|--formula=2*x*y*exp(-(x^2+y^2)/2) --bx1=-3 --bx2=3 --by1=-3 --by2=3 --x1=-6 --x2=6 --y1=-3.5 --y2=3.5"
    "ripple-solid.png|--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4) --hidden-lines=remove"
    "saddle-solid.png|--formula=(x^2-y^2)/5 --x1=-6 --x2=6 --y1=-3.4 --y2=3.4 --hidden-lines=remove"
    "sombrero.png|--formula=sin(sqrt(x^2+y^2))/sqrt(x^2+y^2) --bx1=-10 --bx2=10 --by1=-10 --by2=10 --view=30,25 --z-scale=auto --fit --undefined=skip"
    "hyperbola-clipped.png|--formula=1/x --view=30,25 --z-scale=auto --fit --undefined=skip --z-range=-5:5"
    "fine-ripple.png|--formula=sin(4*sqrt(x^2+y^2))/2 --bx1=-10 --bx2=10 --by1=-10 --by2=10 --view=30,40 --fit --steps=160 --hidden-lines=remove"
    "ripple-solid-axes.png|--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4) --hidden-lines=remove --axes"
    "tall-peak-axes.png|--formula=exp(-x^2-y^2)/10 --z-scale=auto --fit --axes"
    "twin-peaks-contours.png|--formula=2*x*y*exp(-(x^2+y^2)/2) --bx1=-3 --bx2=3 --by1=-3 --by2=3 --view=35,30 --z-scale=2.5 --fit --hidden-lines=remove --contours=8 --contours-base"
    "twin-peaks-axes.svg|--formula=2*x*y*exp(-(x^2+y^2)/2) --bx1=-3 --bx2=3 --by1=-3 --by2=3 --view=35,25 --z-scale=2.5 --fit --axes"
    "ripple-colour.png|--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4) --view=30,35 --fit --steps=60 --hidden-lines=remove --colour=height --axes"
    "ripple-filled.png|--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4) --view=30,35 --fit --steps=60 --surface=filled --axes"
    "twin-peaks-filled.png|--formula=2*x*y*exp(-(x^2+y^2)/2) --bx1=-3 --bx2=3 --by1=-3 --by2=3 --view=35,25 --z-scale=2.5 --fit --steps=80 --surface=filled --mesh=none --colour-map=cool-warm --contours=8"
    "twin-peaks-cool-warm.png|--formula=2*x*y*exp(-(x^2+y^2)/2) --bx1=-3 --bx2=3 --by1=-3 --by2=3 --view=35,25 --z-scale=2.5 --fit --hidden-lines=remove --colour=height --colour-map=cool-warm"
)

# The pixels of a picture file as a PNG: itself, or an SVG as rsvg-convert draws it.
pixels_of() {
    case $1 in
        *.svg) /usr/bin/rsvg-convert --output "$2" "$1" ;;
        *) cp "$1" "$2" ;;
    esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stale=0
for entry in "${pictures[@]}"; do
    file=${entry%%|*}
    read -r -a options <<<"${entry#*|}"
    # The note a picture with undefined points writes to stderr is expected; a message is not.
    if ! "$surfplot" --render "$scratch/$file" "${options[@]}" 2>"$scratch/said"; then
        cat "$scratch/said" >&2
        exit 1
    fi
    if $check; then
        if [[ ! -f docs/images/$file ]]; then
            echo "docs/images/$file is missing" >&2
            stale=1
            continue
        fi
        pixels_of "docs/images/$file" "$scratch/kept.png"
        pixels_of "$scratch/$file" "$scratch/now.png"
        if ! /usr/bin/compare -metric AE "$scratch/kept.png" "$scratch/now.png" null: 2>"$scratch/differing"; then
            echo "docs/images/$file is not what surfplot draws now ($(cat "$scratch/differing") pixels differ)" >&2
            stale=1
        fi
    else
        cp "$scratch/$file" "docs/images/$file"
        echo "docs/images/$file"
    fi
done
if [[ $stale -ne 0 ]]; then
    echo "Draw them again with scripts/readme-pictures.sh" >&2
    exit 1
fi
