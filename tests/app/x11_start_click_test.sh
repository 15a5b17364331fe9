#!/usr/bin/env bash
# surfplot under a real X server, used as a person would: the program is started, Start is
# clicked with a real input event, and the view window on screen is compared pixel for pixel
# with what --render writes for the same fields. Exit then ends the program with code 0.
#   x11_start_click_test.sh SURFPLOT
set -euo pipefail

surfplot=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A server of our own on a free display; it writes the display number it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$surfplot" 2>"$work/stderr" &
app_pid=$!

window_of() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
panel=$(window_of "Control Panel") || fail "the control panel did not appear"
view=$(window_of "Function of two Variables") || fail "the view window did not appear"
eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/PANEL_/')"
eval "$(xdotool getwindowgeometry --shell "$view" | sed 's/^/VIEW_/')"
echo "panel at $PANEL_X,$PANEL_Y ${PANEL_WIDTH}x$PANEL_HEIGHT; view at $VIEW_X,$VIEW_Y ${VIEW_WIDTH}x$VIEW_HEIGHT"

# The raster's visible part: columns 0..598 and rows 0..498, one pixel in from the client corner.
"$surfplot" --render "$work/expected.png"
/usr/bin/convert "$work/expected.png" -crop 599x499+0+0 +repage -depth 8 "ppm:$work/expected.ppm"
visible_matches() {
    /usr/bin/import -silent -window root "$work/screen.png"
    /usr/bin/convert "$work/screen.png" -crop "599x499+$((VIEW_X + 1))+$((VIEW_Y + 1))" +repage -depth 8 \
        "ppm:$work/shown.ppm"
    cmp -s "$work/shown.ppm" "$work/expected.ppm"
}
visible_matches && fail "the surface was on screen before Start was clicked"

xdotool mousemove --sync $((PANEL_X + 423 + 19)) $((PANEL_Y + 33 + 10)) click 1
for _ in $(seq 50); do visible_matches && break; sleep 0.2; done
visible_matches || fail "the view window does not show what --render draws"
echo "the view window shows the rendered surface"

xdotool mousemove --sync $((PANEL_X + 423 + 19)) $((PANEL_Y + 59 + 10)) click 1
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Exit did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "Exit ended the program with code $status"
echo "Exit ended the program with code 0"
