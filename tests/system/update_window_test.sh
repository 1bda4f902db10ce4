#!/usr/bin/env bash
# A what's-new text near the size cap (a long word without a break, then lines), served by a real
# server on this machine: the update check at start-up shows it in the update window, and the
# program goes on answering: the window closes when asked, then the main window, and the program
# ends.
source "$(dirname "$0")/lib.sh" "$1"
export LANGUAGE=en

start_test_server
{
    printf '200\n9.9\\https://quillonbarrow.org/download\\'
    head -c 300000 /dev/zero | tr '\0' x
    for ((line = 0; line < 12000; ++line)); do printf -- '- Faster runs of large folders.\n'; done
} >"$SANDBOX/server/replies/default"
# Two-way runs, no start-up favourite, the update check at start-up on, no favourites panel.
mkdir -p "$CONFIG"
write_settings VerifMAJ=True MainWinTop=100 MainWinLeft=100

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)
wait_until 30 has_window_named "Software update" || fail "the update window did not show"
update=$(window_named "Software update")
# A picture of the screen for people to look at.
if [ -n "${SCREENSHOTS:-}" ]; then
    sleep 1
    /usr/bin/python3 "$HERE/root_pixels.py" shot 0 0 1280 800 "$SCREENSHOTS/update_window_large_text.png"
fi

close_window "$update"
wait_until 10 eval '! has_window_named "Software update"' ||
    fail "the update window did not close: the program does not answer"
close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "update window: ok"
