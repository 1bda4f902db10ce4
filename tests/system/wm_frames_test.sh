#!/usr/bin/env bash
# The main window and the favourites panel under a real window manager. Neither can be resized
# nor maximized: the window manager offers neither, and asked to maximize them (as a pager asks,
# by its key, by the title bar's box) it leaves their size alone. The panel is a utility window
# of the main window that task bars, pagers and window switching leave out: a task bar lists the
# program once, and Alt+Tab goes between the main window and another program's, never to the
# panel.
source "$(dirname "$0")/lib.sh" "$1"

start_window_manager
mkdir -p "$CONFIG"
# No update check; the panel opens at start-up.
write_settings OpenSaveWinOnStartup=True
start_with_panel

# What the window manager offers for a window, and the size range the window asks for.
allows() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2\b"; }
fixed_size() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    [ "$(sed -n 's/.*minimum size: //p' <<<"$hints")" = "$(sed -n 's/.*maximum size: //p' <<<"$hints")" ] &&
        grep -q 'minimum size' <<<"$hints"
}
# The frame functions the window names to the window manager (Motif hints): maximize is 0x10.
names_maximize() {
    local functions
    functions=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\),.*/\1/p')
    [ -z "$functions" ] || ((functions & 0x10))
}
for window in "$main" "$panel"; do
    what=$([ "$window" = "$main" ] && echo "main window" || echo panel)
    for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
        allows "$window" $action && fail "the window manager offers $action for the $what"
    done
    fixed_size "$window" || fail "the $what can be resized: $(xprop -id "$window" WM_NORMAL_HINTS)"
    names_maximize "$window" && fail "the $what names maximize: $(xprop -id "$window" _MOTIF_WM_HINTS)"
done

# asked_in_vain WINDOW WHAT: after the requests made so far, the window kept its size and is not
# maximized. A request that shows comes last: once the window manager has carried it out, it has
# handled those before it.
asked_in_vain() {
    local width height
    frame_geometry "$1"
    width=$WIDTH height=$HEIGHT
    window_manager state "$1" add ABOVE
    wait_until 30 has_state "$1" ABOVE || fail "the window manager did not put the $2 above"
    window_manager state "$1" remove ABOVE
    ! has_state "$1" MAXIMIZED_HORZ && ! has_state "$1" MAXIMIZED_VERT ||
        fail "the $2 was maximized: $(xprop -id "$1" _NET_WM_STATE)"
    frame_geometry "$1"
    [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] ||
        fail "the $2 went from ${width}x$height to ${WIDTH}x$HEIGHT"
}
window_manager state "$main" add MAXIMIZED_VERT MAXIMIZED_HORZ
asked_in_vain "$main" "main window"
window_manager state "$panel" add MAXIMIZED_VERT MAXIMIZED_HORZ
asked_in_vain "$panel" panel
window_manager activate "$main"
wait_until 30 eval '[ "$(active_window)" = "$main" ]' || fail "the main window did not take the focus"
xdotool key alt+F10
asked_in_vain "$main" "main window"
# A box drawn where the maximize box stands does nothing either; the same for a double click on
# the title bar.
frame_geometry "$main"
xdotool mousemove $((FRAME_X + FRAME_WIDTH - 27)) $((FRAME_Y + TITLE_HEIGHT / 2)) click 1
asked_in_vain "$main" "main window"
xdotool mousemove $((FRAME_X + 60)) $((FRAME_Y + TITLE_HEIGHT / 2)) click --repeat 2 --delay 80 1
asked_in_vain "$main" "main window"
[ "$(xdotool getwindowname "$main")" = Quillonbarrow ] || fail "the main window went"

# The panel draws its own title bar; the window manager draws none.
frame_geometry "$panel"
[ "$FRAME_WIDTH.$FRAME_HEIGHT" = "$WIDTH.$HEIGHT" ] ||
    fail "the window manager framed the panel: $(xprop -id "$panel" _NET_FRAME_EXTENTS)"

# The panel belongs to the main window.
[ "$(printf '%d' "$(xprop -id "$panel" WM_TRANSIENT_FOR | sed -n 's/.*# //p')")" = "$main" ] ||
    fail "the panel is not the main window's: $(xprop -id "$panel" WM_TRANSIENT_FOR)"
xprop -id "$panel" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' ||
    fail "the panel is no utility window: $(xprop -id "$panel" _NET_WM_WINDOW_TYPE)"
# A task bar lists the clients that do not skip it: of the program's, the main window alone.
listed=()
for id in $(client_list); do
    [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$PROGRAM_PID" ] && ! has_state "$id" SKIP_TASKBAR &&
        listed+=("$id")
done
[ "${listed[*]}" = "$main" ] || fail "a task bar lists ${listed[*]}, not the main window $main alone"
has_state "$panel" SKIP_TASKBAR && has_state "$panel" SKIP_PAGER ||
    fail "the panel is not left out of task bars and pagers: $(xprop -id "$panel" _NET_WM_STATE)"

# Alt+Tab between the main window and another program's: the panel shows beside the main window
# each time it comes back, and never takes the focus.
window_manager other "Another program" >"$SANDBOX/other.log" 2>&1 &
HELPER_PIDS+=($!)
other_shown() { grep -q '^shown' "$SANDBOX/other.log"; }
wait_until 30 other_shown || fail "the other program's window did not show: $(cat "$SANDBOX/other.log")"
other=$(sed -n 's/^shown //p' "$SANDBOX/other.log")
wait_until 30 is_managed "$other" || fail "the window manager did not take the other window"
window_manager activate "$main"
wait_until 30 eval '[ "$(active_window)" = "$main" ]' || fail "the main window did not take the focus"
wait_until 30 has_panel || fail "the panel did not come back with the main window"
previous=$main
for turn in 1 2 3 4 5 6; do
    xdotool key alt+Tab
    wait_until 30 eval '[ "$(active_window)" != "$previous" ]' ||
        fail "Alt+Tab $turn left the focus on $previous"
    active=$(active_window)
    [ "$active" != "$panel" ] || fail "Alt+Tab $turn gave the focus to the panel"
    expected=$([ "$previous" = "$main" ] && echo "$other" || echo "$main")
    [ "$active" = "$expected" ] || fail "Alt+Tab $turn went to $active, not $expected"
    if [ "$active" = "$main" ]; then
        wait_until 30 has_panel || fail "the panel did not come back with the main window"
    fi
    previous=$active
done

window_manager close "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "wm frames: ok"
