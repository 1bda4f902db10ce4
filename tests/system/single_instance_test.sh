#!/usr/bin/env bash
# One instance per user: a second launch while the program runs ends at once with status 0 and
# brings the running one's main window to the front, and writes nothing, so a favourite added in
# the first is still in the file when both have ended. Without a session bus the lock in the
# program's folder stands in for the bus name.
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$SANDBOX/source" "$SANDBOX/target"
echo photo >"$SANDBOX/source/a.jpg"
write_favourites Photos "$SANDBOX/source" "$SANDBOX/target"

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
wait_until 30 has_panel || fail "the favourites panel did not open"
main=$(window_named Quillonbarrow)
panel=$(panel_window)
favourites() { grep -c '<sauvegarde ' "$DATA/Saves.xml" || true; }

# The favourite's row loads its pair; Ctrl+S in the main window adds the pair as a new favourite.
empty_page=$(settled_page_digest "$main")
xdotool mousemove --window "$panel" 100 33 click 1
shows_other_page() { [ "$(page_digest "$main")" != "$empty_page" ]; }
wait_until 20 shows_other_page || fail "the main window did not show the favourite"
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
two_favourites() { [ "$(favourites)" -eq 2 ]; }
wait_until 20 two_favourites || fail "the favourite was not added: $(cat "$DATA/Saves.xml")"
saved=$(cat "$DATA/Saves.xml")

# Another window in front of the main one: the preferences.
xdotool windowfocus --sync "$main"
xdotool key ctrl+comma
wait_until 30 has_window_named "Pr.*f.*rences" || fail "Ctrl+, did not open the preferences"
prefs=$(window_named "Pr.*f.*rences")
on_top() { [ "$(/usr/bin/python3 "$HERE/stacking.py" | grep -E "^($main|$prefs)\$" | tail -n 1)" = "$1" ]; }
wait_until 20 on_top "$prefs" || fail "the preferences are not above the main window"

# The second launch.
"$PROGRAM" >"$SANDBOX/second.log" 2>&1 &
second=$!
second_ended() { ! kill -0 "$second" 2>/dev/null; }
wait_until 30 second_ended || fail "the second launch did not end"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second launch ended with status $status: $(cat "$SANDBOX/second.log")"
kill -0 "$PROGRAM_PID" || fail "the first instance ended"
wait_until 20 on_top "$main" || fail "the main window did not come to the front"
[ "$(cat "$DATA/Saves.xml")" = "$saved" ] || fail "the second launch rewrote the favourites"

close_window "$prefs"
close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
[ "$(favourites)" -eq 2 ] || fail "the added favourite was lost: $(cat "$DATA/Saves.xml")"

# No bus at all: the lock decides.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$SANDBOX/no-bus"
start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window without a bus"; }
"$PROGRAM" >"$SANDBOX/second.log" 2>&1 &
second=$!
wait_until 30 second_ended || fail "without a bus, the second launch did not end"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "without a bus, the second launch ended with status $status"
kill -0 "$PROGRAM_PID" || fail "without a bus, the first instance ended"
close_window "$(window_named Quillonbarrow)"
await_program_end "the program did not end"
echo "single instance: ok"
