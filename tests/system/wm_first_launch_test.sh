#!/usr/bin/env bash
# The first launch under a real window manager, nothing stored: the favourites panel opens at its
# place by the screen's right edge, half its width from it, and the main window where the panel
# covers none of it, its launch button least of all.
source "$(dirname "$0")/lib.sh" "$1"

start_window_manager
SCREEN_WIDTH=$(xwininfo -root | sed -n 's/^ *Width: *//p')
start_with_panel

frame_geometry "$panel"
[ "$X,$Y" = "$((SCREEN_WIDTH - 495)),120" ] ||
    fail "the panel opened at $X,$Y, not $((SCREEN_WIDTH - 495)),120"
panel_left=$X panel_top=$Y panel_right=$((X + WIDTH)) panel_bottom=$((Y + HEIGHT))
frame_geometry "$main"
# The launch button, at the bottom right of the window (as click_launch presses it).
button_x=$((X + WIDTH - 20)) button_y=$((Y + HEIGHT - 20))
if [ "$button_x" -ge "$panel_left" ] && [ "$button_x" -lt "$panel_right" ] &&
    [ "$button_y" -ge "$panel_top" ] && [ "$button_y" -lt "$panel_bottom" ]; then
    fail "the panel covers the launch button at $button_x,$button_y"
fi
[ $((FRAME_X + FRAME_WIDTH)) -le "$panel_left" ] || [ "$FRAME_Y" -ge "$panel_bottom" ] ||
    [ $((FRAME_Y + FRAME_HEIGHT)) -le "$panel_top" ] ||
    fail "the main window's frame ($FRAME_X,$FRAME_Y ${FRAME_WIDTH}x$FRAME_HEIGHT) lies under the panel ($panel_left,$panel_top)"
[ "$FRAME_X" -ge 0 ] && [ "$FRAME_Y" -ge 0 ] || fail "the main window's frame is off the screen at $FRAME_X,$FRAME_Y"

window_manager close "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "wm first launch: ok"
