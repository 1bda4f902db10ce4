#!/usr/bin/env bash
# A close asked for by the window manager while a window plays an effect closes the window: the
# preferences during the page slide that a toolbar button starts, the about window during its flip
# to the credits. Each is tried several times (EFFECT_CLOSES, 10 unless told).
source "$(dirname "$0")/lib.sh" "$1"
export LANGUAGE=en
tries=${EFFECT_CLOSES:-10}

mkdir -p "$CONFIG"
# No update check at start-up, no favourites panel.
printf '0\r0\rFalse\r\rFalse\rFalse\r100\r100\r0\r0\rFalse\r' >"$CONFIG/Quillonbarrow"
start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
main=$(window_named Quillonbarrow)

# Each id is taken where it is first seen: the window may not be found a moment later while
# another window is going.
prefs_shown() {
    prefs=$(window_named "Pr.*f.*rences")
    [ -n "$prefs" ]
}
# A window that shows besides those listed in $1.
about_shown() {
    about=$(comm -13 <(echo "$1") <(normal_windows | sort) | head -n 1)
    [ -n "$about" ]
}
gone() { ! shows_window "$1"; }

for try in $(seq "$tries"); do
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+comma
    wait_until 30 prefs_shown || fail "try $try: Ctrl+, did not open the preferences"
    # The Synchronisation button of the toolbar slides the window to the shorter page.
    close_when_changed "$prefs" xdotool mousemove --window "$prefs" 125 50 click 1 ||
        fail "try $try: the preferences did not change at a click on Synchronisation"
    wait_until 30 gone "$prefs" || fail "try $try: a close during the page slide was lost"
done

for try in $(seq "$tries"); do
    before=$(normal_windows | sort)
    # Help, then its second row: About.
    choose_menu_row "$main" 220 4 2 || fail "try $try: the Help menu did not open"
    wait_until 30 about_shown "$before" || fail "try $try: Help > About opened no window"
    # The Credits button flips the window to the credits.
    close_when_changed "$about" xdotool mousemove --window "$about" 109 193 click 1 ||
        fail "try $try: the about window did not change at a click on Credits"
    wait_until 30 gone "$about" || fail "try $try: a close during the flip was lost"
done

close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
echo "effect close: ok ($tries closes during each effect)"
