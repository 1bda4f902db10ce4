#!/usr/bin/env bash
# The windows around the main one in the running program: the update check at start-up asks the
# maintainer's server (a real one on this machine) and shows the update window for a newer
# version; Ctrl+, opens the preferences, whose "check for updates" box, once cleared, is stored.
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$CONFIG" "$SANDBOX/server/replies"
printf '200\n9.9\\https://quillonbarrow.org/download\\Faster runs.\\Plus rapide.' \
    >"$SANDBOX/server/replies/default"
/usr/bin/python3 "$(dirname "$0")/../about/fixtures/http_server.py" "$SANDBOX/server" \
    >"$SANDBOX/server.port" 2>"$SANDBOX/server.log" &
HELPER_PIDS+=($!)
server_up() { [ -s "$SANDBOX/server.port" ]; }
wait_until 20 server_up || fail "the test server did not start: $(cat "$SANDBOX/server.log")"
port=$(head -n 1 "$SANDBOX/server.port")
export QUILLONBARROW_SERVER_ROOT="http://127.0.0.1:$port/"
# Two-way runs, no start-up favourite, the update check at start-up on, no favourites panel.
printf '0\r0\rFalse\r\rTrue\rFalse\r100\r100\r0\r0\rFalse\r' >"$CONFIG/Quillonbarrow"

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)
asked() { ls "$SANDBOX/server/requests/"*.txt >/dev/null 2>&1; }
wait_until 30 asked || fail "the update check asked nothing"
head -n 1 "$SANDBOX/server/requests/1.txt" | grep -q '^GET /LastvQuillonbarrow$' ||
    fail "the update check asked: $(head -n 1 "$SANDBOX/server/requests/1.txt")"
wait_until 30 has_window_named "Software update" || fail "the update window did not show"

# Keys go to the window that has the focus; there is no window manager here to give it.
xdotool windowfocus --sync "$main"
xdotool key ctrl+comma
wait_until 30 has_window_named "Pr.*f.*rences" || fail "Ctrl+, did not open the preferences"
prefs=$(window_named "Pr.*f.*rences")
sleep 0.5
# The "Check for updates" box of the General page, below the toolbar.
xdotool mousemove --window "$prefs" 185 105 click 1
check_off() { [ "$(tr '\r' '\n' <"$CONFIG/Quillonbarrow" | sed -n 5p)" = False ]; }
wait_until 10 check_off || fail "the cleared box was not stored: $(od -c "$CONFIG/Quillonbarrow")"

close_window "$main"
wait_until 30 program_ended || fail "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "windows: ok"
