#!/usr/bin/env bash
# Turning the picture under a real X server with real input events: after Start, a drag in the
# view window turns and tilts the surface; the projection and 2D Scale fields are read back
# through the clipboard as a person would copy them, and the view window on screen is compared
# pixel for pixel with what --render draws for those texts.
#   x11_drag_test.sh SURFPLOT
set -euo pipefail

surfplot=$1
source "$(dirname "$0")/x11_session.sh"
start_session "$surfplot"

"$surfplot" --render "$work/start.png"
visible_part "$work/start.png" "$work/start.ppm"
click_start
for _ in $(seq 50); do view_shows "$work/start.ppm" && break; sleep 0.2; done
view_shows "$work/start.ppm" || fail "Start did not draw the default surface"

# A real drag: press in the view, move in steps, release.
xdotool mousemove --sync $((VIEW_X + 300)) $((VIEW_Y + 250)) mousedown 1
for step in $(seq 1 12); do
    xdotool mousemove --sync $((VIEW_X + 300 + 8 * step)) $((VIEW_Y + 250 + 3 * step))
    sleep 0.02
done
xdotool mouseup 1
sleep 0.5

# Each field's text, by Ctrl+A and Ctrl+C in it; the fields' places on the panel.
declare -A field_at=(
    [i1]="46 33" [i2]="98 33" [j1]="46 59" [j2]="98 59" [k1]="46 85" [k2]="98 85"
    [x1]="189 33" [x2]="241 33" [y1]="189 59" [y2]="241 59"
)
options=()
for name in i1 i2 j1 j2 k1 k2 x1 x2 y1 y2; do
    read -r left top <<<"${field_at[$name]}"
    click_panel $((left + 19)) $((top + 10))
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.1
    text=$(timeout 5 xclip -o -selection clipboard) || fail "the text of --$name could not be read"
    options+=("--$name=$text")
done
echo "fields after the drag: ${options[*]}"
[[ "${options[*]}" == *"--i1=-0.6 --i2=-0.6 --j1=1 --j2=0 "* ]] && fail "the drag did not turn the projection"

"$surfplot" --render "$work/expected.png" "${options[@]}"
visible_part "$work/expected.png" "$work/expected.ppm"
view_shows "$work/expected.ppm" || fail "the view window does not show what --render draws for the fields"
echo "the view window shows what --render draws for the fields"
