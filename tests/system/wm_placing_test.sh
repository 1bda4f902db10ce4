#!/usr/bin/env bash
# Under a real window manager every window of the program opens with its title bar on the screen,
# far enough on it to take the window by and move it: the main window and the favourites panel at
# stored places at the screen's top and off the screens, the update window the start-up check
# shows, the preferences, the about window and the bug report, which closes by its close box.
source "$(dirname "$0")/lib.sh" "$1"
export LANGUAGE=en

start_window_manager
SCREEN_WIDTH=$(xwininfo -root | sed -n 's/^ *Width: *//p')
SCREEN_HEIGHT=$(xwininfo -root | sed -n 's/^ *Height: *//p')

# title_bar_shows WINDOW WHAT: the window's title bar (the panel's own) lies on the screen with
# room to take it by.
title_bar_shows() {
    local shown
    frame_geometry "$1"
    [ "$FRAME_Y" -ge 0 ] && [ $((FRAME_Y + 20)) -le "$SCREEN_HEIGHT" ] ||
        fail "the $2's title bar is off the screen: its frame is at $FRAME_X,$FRAME_Y"
    shown=$(($((FRAME_X + FRAME_WIDTH < SCREEN_WIDTH ? FRAME_X + FRAME_WIDTH : SCREEN_WIDTH)) -
        $((FRAME_X > 0 ? FRAME_X : 0))))
    [ "$shown" -ge 100 ] || fail "only $shown pixels of the $2's title bar show"
}

# drag WINDOW WHAT X Y: a drag from X,Y on the screen moves the window as far, towards the
# screen's middle. The hand goes on moving a little about the end point until the window follows:
# a window manager that takes several moves at once as one starts the move with the last of them,
# and only the next one moves the window.
drag() {
    local window=$1 what=$2 x=$3 y=$4 dx dy from_x from_y aside=0
    dx=$((x < SCREEN_WIDTH / 2 ? 40 : -40))
    dy=$((y < SCREEN_HEIGHT / 2 ? 40 : -40))
    frame_geometry "$window"
    from_x=$X from_y=$Y
    xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + dx / 2)) $((y + dy / 2))
    followed() { frame_geometry "$window" && [ "$X,$Y" = "$((from_x + dx)),$((from_y + dy))" ]; }
    local deadline=$((SECONDS + 30))
    until xdotool mousemove $((x + dx + aside)) $((y + dy)) && [ "$aside" = 0 ] && followed; do
        [ $SECONDS -lt $deadline ] || break
        aside=$((1 - aside))
        sleep 0.05
    done
    xdotool mouseup 1
    followed || fail "a drag of the $what by $dx,$dy from $x,$y took it from $from_x,$from_y to $X,$Y"
}

# take_by_title_bar WINDOW WHAT: the title bar shows, and a drag of it moves the window.
take_by_title_bar() {
    title_bar_shows "$1" "$2"
    # Clear of the icon at the title bar's left end and of the boxes at its right end.
    drag "$1" "$2" $((FRAME_X > 0 ? FRAME_X + 40 : 20)) $((FRAME_Y + TITLE_HEIGHT / 2))
}

# take_panel WINDOW WHAT: the panel's own title bar shows; the panel moves by its body, here
# beside the labels of its editor, at whichever side shows.
take_panel() {
    title_bar_shows "$1" "$2"
    drag "$1" "$2" $((FRAME_X >= 0 ? FRAME_X + 5 : FRAME_X + 322)) $((FRAME_Y + 300))
}

# close_by_its_box WINDOW: a click on the close box at the right end of the title bar.
close_by_its_box() {
    frame_geometry "$1"
    xdotool mousemove $((FRAME_X + FRAME_WIDTH - 11)) $((FRAME_Y + TITLE_HEIGHT / 2)) click 1
}

# The main window and the panel at stored places.
mkdir -p "$CONFIG"
for places in "0 1 0 900" "-3000 -3000 300 5000" "5000 5000 -3000 -3000"; do
    read -r main_top main_left panel_top panel_left <<<"$places"
    write_settings OpenSaveWinOnStartup=True MainWinTop="$main_top" MainWinLeft="$main_left" \
        FavsWinTop="$panel_top" FavsWinLeft="$panel_left"
    start_with_panel
    if [ "$places" = "0 1 0 900" ]; then
        frame_geometry "$main"
        [ "$FRAME_Y" -eq 0 ] || fail "the main window stored at the top has its frame at $FRAME_Y"
        frame_geometry "$panel"
        [ "$X,$Y" = "900,0" ] || fail "the panel stored at 900,0 opened at $X,$Y"
    fi
    take_by_title_bar "$main" "main window (stored at $main_left,$main_top)"
    take_panel "$panel" "panel (stored at $panel_left,$panel_top)"
    window_manager close "$main"
    await_program_end "the program did not end"
    [ "$(exit_status)" -eq 0 ] || fail "the program failed"
done

# The update check at start-up finds a newer version on a server of the test's own.
mkdir -p "$SANDBOX/server/replies"
printf '200\n9.9\\https://quillonbarrow.org/download\\Faster runs.\\Plus rapide.' \
    >"$SANDBOX/server/replies/default"
/usr/bin/python3 "$(dirname "$0")/../support/http_server.py" "$SANDBOX/server" \
    >"$SANDBOX/server.port" 2>"$SANDBOX/server.log" &
HELPER_PIDS+=($!)
server_up() { [ -s "$SANDBOX/server.port" ]; }
wait_until 20 server_up || fail "the test server did not start: $(cat "$SANDBOX/server.log")"
export QUILLONBARROW_SERVER_ROOT="http://127.0.0.1:$(head -n 1 "$SANDBOX/server.port")/"
# The update check on, the panel closed, the main window where the window manager puts it.
write_settings VerifMAJ=True
start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)
wait_until 30 has_window_named "Software update" || fail "the update window did not show"
update=$(window_named "Software update")
wait_until 30 is_managed "$update" || fail "the window manager did not frame the update window"
take_by_title_bar "$update" "update window"
close_by_its_box "$update"
wait_until 30 eval '! has_window_named "Software update"' || fail "the update window did not close by its box"

# focus_main: the main window has the keyboard, as after a click on it.
focus_main() {
    window_manager activate "$main"
    wait_until 30 eval '[ "$(active_window)" = "$main" ]' || fail "the main window did not take the focus"
}
focus_main
xdotool key ctrl+comma
wait_until 30 has_window_named "Pr.*f.*rences" || fail "Ctrl+, did not open the preferences"
prefs=$(window_named "Pr.*f.*rences")
wait_until 30 is_managed "$prefs" || fail "the window manager did not frame the preferences"
take_by_title_bar "$prefs" preferences
close_by_its_box "$prefs"
wait_until 30 eval '! has_window_named "Pr.*f.*rences"' || fail "the preferences did not close by their box"

# The program's other untitled window, which the window system names after the program (a search
# by that name may miss it).
untitled_window() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        [ "$id" != "$main" ] && [ "$(xdotool getwindowname "$id")" = Quillonbarrow ] &&
            is_managed "$id" && { echo "$id"; return; }
    done
}
has_untitled_window() { [ -n "$(untitled_window)" ]; }
# open_help_item N WHAT: Help, then its Nth item (Show help, About, Report a bug, ...).
open_help_item() {
    focus_main
    xdotool mousemove --window "$main" 220 9 click 1
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    wait_until 30 has_untitled_window || fail "Help's item $1 did not open the $2"
}
open_help_item 2 "about window"
about=$(untitled_window)
take_by_title_bar "$about" "about window"
close_by_its_box "$about"
wait_until 30 eval '! has_untitled_window' || fail "the about window did not close by its box"
open_help_item 3 "bug report"
report=$(untitled_window)
take_by_title_bar "$report" "bug report"
close_by_its_box "$report"
wait_until 30 eval '! has_untitled_window' || fail "the bug report did not close by its box"

close_by_its_box "$main"
await_program_end "the program did not end by the main window's close box"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "wm placing: ok"
