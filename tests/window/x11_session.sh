# Sourced by the tests that run surfplot under a real X server: starts Xvfb on a free display,
# starts the program there, and finds its two windows.
#   source x11_session.sh; start_session SURFPLOT
# Afterwards: $work (a temporary folder), $app_pid, PANEL_X/Y/WIDTH/HEIGHT and VIEW_X/Y/WIDTH/HEIGHT
# (the windows' client areas on the screen); everything is cleaned up on exit.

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

window_of() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

start_session() {
    # A server of our own on a free display; it writes the display number it took.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY

    "$1" 2>"$work/stderr" &
    app_pid=$!
    panel=$(window_of "Control Panel") || fail "the control panel did not appear"
    view=$(window_of "Function of two Variables") || fail "the view window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$panel" | sed 's/^/PANEL_/')"
    eval "$(xdotool getwindowgeometry --shell "$view" | sed 's/^/VIEW_/')"
    echo "panel at $PANEL_X,$PANEL_Y ${PANEL_WIDTH}x$PANEL_HEIGHT; view at $VIEW_X,$VIEW_Y ${VIEW_WIDTH}x$VIEW_HEIGHT"
}

# Clicks a point of the panel's client area.
click_panel() { xdotool mousemove --sync $((PANEL_X + $1)) $((PANEL_Y + $2)) click 1; }
click_start() { click_panel $((423 + 19)) $((33 + 10)); }
click_exit() { click_panel $((423 + 19)) $((59 + 10)); }

# Whether the view window's visible raster (columns 0..598 and rows 0..498, one pixel in from the
# client corner) is the picture in the PPM file.
view_shows() {
    /usr/bin/import -silent -window root "$work/screen.png"
    /usr/bin/convert "$work/screen.png" -crop "599x499+$((VIEW_X + 1))+$((VIEW_Y + 1))" +repage -depth 8 \
        "ppm:$work/shown.ppm"
    cmp -s "$work/shown.ppm" "$1"
}

# The visible part of a picture file, as view_shows compares it.
visible_part() { /usr/bin/convert "$1" -crop 599x499+0+0 +repage -depth 8 "ppm:$2"; }
