#!/usr/bin/env bash
# A close asked for by the window manager while a window plays an effect closes the window: the
# preferences during the page slide that a toolbar button starts, the about window during its flip
# to the credits. The close follows the click at once; each is tried several times (EFFECT_CLOSES,
# 10 unless told).
source "$(dirname "$0")/lib.sh" "$1"
export LANGUAGE=en
tries=${EFFECT_CLOSES:-10}

mkdir -p "$CONFIG"
# No update check at start-up, no favourites panel.
write_settings MainWinTop=100 MainWinLeft=100
start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)

# Each id is taken where it is first seen: the window may not be found a moment later while
# another window is going.
prefs_shown() {
    prefs=$(window_named "Pr.*f.*rences")
    [ -n "$prefs" ]
}
# A window that shows besides the main one.
about_shown() {
    about=$(normal_windows | grep -vx "$main" | head -n 1)
    [ -n "$about" ]
}
gone() { ! shows_window "$1"; }
# Fails with what the program logged.
fail_logged() {
    echo "program log:" >&2
    cat "$SANDBOX/program.log" >&2
    fail "$@"
}

for try in $(seq "$tries"); do
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+comma
    wait_until 30 prefs_shown || fail_logged "try $try: Ctrl+, did not open the preferences"
    # The Synchronisation button of the toolbar slides the window to the shorter page.
    close_right_after "$prefs" xdotool mousemove --window "$prefs" 125 50 click 1 ||
        fail_logged "try $try: the click on Synchronisation or the close failed"
    wait_until 30 gone "$prefs" || fail_logged "try $try: a close during the page slide was lost"
done

for try in $(seq "$tries"); do
    # Help, then its second row: About.
    choose_menu_row "$main" 220 4 2 || fail_logged "try $try: the Help menu did not open; shown: $(describe_windows)"
    wait_until 30 about_shown ||
        fail_logged "try $try: Help > About opened no window; clicked $MENU_CLICK; shown: $(describe_windows)"
    # The Credits button flips the window to the credits.
    close_right_after "$about" xdotool mousemove --window "$about" 109 193 click 1 ||
        fail_logged "try $try: the click on Credits or the close failed"
    wait_until 30 gone "$about" || fail_logged "try $try: a close during the flip was lost"
done

close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "effect close: ok ($tries closes during each effect)"
