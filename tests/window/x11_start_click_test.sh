#!/usr/bin/env bash
# surfplot under a real X server, used as a person would: the program is started, Start is
# clicked with a real input event, and the view window on screen is compared pixel for pixel
# with what --render writes for the same fields. Exit then ends the program with code 0.
#   x11_start_click_test.sh SURFPLOT
set -euo pipefail

surfplot=$1
source "$(dirname "$0")/x11_session.sh"
start_session "$surfplot"

"$surfplot" --render "$work/expected.png"
visible_part "$work/expected.png" "$work/expected.ppm"
visible_matches() { view_shows "$work/expected.ppm"; }
visible_matches && fail "the surface was on screen before Start was clicked"

click_start
for _ in $(seq 50); do visible_matches && break; sleep 0.2; done
visible_matches || fail "the view window does not show what --render draws"
echo "the view window shows the rendered surface"

click_exit
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Exit did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "Exit ended the program with code $status"
echo "Exit ended the program with code 0"
