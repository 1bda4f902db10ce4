#!/usr/bin/env bash
# The windows around the main one in the running program: the update check at start-up asks the
# maintainer's server (a real one on this machine) and shows the update window for a newer
# version; Ctrl+, opens the preferences, whose "check for updates" box, once cleared, is stored;
# the Help menu opens the about window and the bug report, which a double press on Submit sends
# once. The main, update, preferences, about and bug report windows have fixed frames without a
# maximize box, the about window without a minimize box either.
source "$(dirname "$0")/lib.sh" "$1"
# The menus are found by their English titles.
export LANGUAGE=en

mkdir -p "$CONFIG" "$SANDBOX/server/replies"
printf '200\n9.9\\https://quillonbarrow.org/download\\Faster runs.\\Plus rapide.' \
    >"$SANDBOX/server/replies/default"
# The report is answered only after a while: a second press meanwhile finds Submit waiting.
printf 'delay 4 200\nOK' >"$SANDBOX/server/replies/sendmail.php"
/usr/bin/python3 "$(dirname "$0")/../support/http_server.py" "$SANDBOX/server" \
    >"$SANDBOX/server.port" 2>"$SANDBOX/server.log" &
HELPER_PIDS+=($!)
server_up() { [ -s "$SANDBOX/server.port" ]; }
wait_until 20 server_up || fail "the test server did not start: $(cat "$SANDBOX/server.log")"
port=$(head -n 1 "$SANDBOX/server.port")
export QUILLONBARROW_SERVER_ROOT="http://127.0.0.1:$port/"
# Two-way runs, no start-up favourite, the update check at start-up on, no favourites panel.
write_settings VerifMAJ=True MainWinTop=100 MainWinLeft=100

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)
asked() { ls "$SANDBOX/server/requests/"*.txt >/dev/null 2>&1; }
wait_until 30 asked || fail "the update check asked nothing"
head -n 1 "$SANDBOX/server/requests/1.txt" | grep -q '^GET /LastvQuillonbarrow$' ||
    fail "the update check asked: $(head -n 1 "$SANDBOX/server/requests/1.txt")"
wait_until 30 has_window_named "Software update" || fail "the update window did not show"

# The functions of the window's frame that the window manager is asked to offer (Motif hints).
frame_functions() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\),.*/\1/p'
}
offers() {
    local functions
    functions=$(frame_functions "$1")
    [ -n "$functions" ] && ((functions & $2))
}
readonly MINIMIZE=0x08 MAXIMIZE=0x10
# A fixed size: the smallest and the largest size the window asks for are the same.
fixed_size() {
    local hints minimum maximum
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    minimum=$(sed -n 's/.*minimum size: //p' <<<"$hints")
    maximum=$(sed -n 's/.*maximum size: //p' <<<"$hints")
    [ -n "$minimum" ] && [ "$minimum" = "$maximum" ]
}
check_fixed_frame() {
    local window=$1 what=$2 minimize=$3
    [ -n "$(frame_functions "$window")" ] || fail "the $what window names no frame functions"
    offers "$window" $MAXIMIZE && fail "the $what window can be maximized"
    if [ "$minimize" = yes ]; then
        offers "$window" $MINIMIZE || fail "the $what window cannot be minimized"
    else
        offers "$window" $MINIMIZE && fail "the $what window can be minimized"
    fi
    fixed_size "$window" || fail "the $what window can be resized: $(xprop -id "$window" WM_NORMAL_HINTS)"
}
check_fixed_frame "$main" main yes
check_fixed_frame "$(window_named "Software update")" update yes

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
check_fixed_frame "$prefs" preferences yes
close_window "$prefs"
wait_until 30 eval '! has_window_named "Pr.*f.*rences"' || fail "the preferences did not close"

# Chooses the nth row of the Help menu (Show help, About, Report a bug, Check for updates) and
# waits for an untitled window to show; its id is left in $untitled, taken where it is first seen.
choose_help_item() {
    choose_menu_row "$main" 220 4 "$1" || return 1
    wait_until 30 untitled_shown
}
# The untitled window besides the main one (the about window, the bug report), not a menu; the
# window system names an untitled window after the program (a search by that name may miss it).
untitled_window() {
    local id
    for id in $(normal_windows); do
        [ "$id" != "$main" ] && [ "$(xdotool getwindowname "$id")" = Quillonbarrow ] &&
            { echo "$id"; return; }
    done
}
untitled_shown() {
    untitled=$(untitled_window)
    [ -n "$untitled" ]
}

choose_help_item 2 ||
    fail "Help > About opened no window (main $main); clicked $MENU_CLICK; shown: $(describe_windows)"
about=$untitled
check_fixed_frame "$about" about no
close_window "$about"
wait_until 30 eval "! shows_window $about" || fail "the about window did not close"

choose_help_item 3 || fail "Help > Report a bug opened no window"
report=$untitled
check_fixed_frame "$report" "bug report" yes
sleep 0.5
# Submit, at the bottom right of the form, twice in quick succession.
eval "$(xdotool getwindowgeometry --shell "$report")"
xdotool mousemove --window "$report" $((WIDTH - 56)) $((HEIGHT - 30)) click --repeat 2 --delay 150 1
reports() { ls "$SANDBOX/server/requests/" | while read -r f; do
    head -n 1 "$SANDBOX/server/requests/$f"; done | grep -c '^POST /sendmail.php$' || true; }
reported() { [ "$(reports)" -ge 1 ]; }
wait_until 30 reported || fail "Submit sent no report"
# Room for a second report to arrive, were one sent, while the first is still unanswered.
sleep 1.5
[ "$(reports)" -eq 1 ] || fail "a double press sent $(reports) reports"
close_window "$report"

close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "windows: ok"
