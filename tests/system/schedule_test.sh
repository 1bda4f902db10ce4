#!/usr/bin/env bash
# A schedule set in the favourites panel outlives a restart, in the editor and in the favourites
# file; the favourite's script runs as the settings say and tells a run that did not complete;
# deleting the favourite removes its units and script.
source "$(dirname "$0")/lib.sh" "$1"

MUSIC="$SANDBOX/My music"
COPY="$SANDBOX/Music copy"
mkdir -p "$MUSIC" "$COPY" "$CONFIG" "$LOGS"
printf 'song' >"$MUSIC/song.ogg"
write_favourites "Music" "$MUSIC" "$COPY"
# One-way runs, the panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600

# No user manager of systemd and no notification daemon here: stand-ins record their calls.
stand_ins systemctl notify-send
UNITS="$CONFIG/systemd/user"
TIMER="$UNITS/com.quillonbarrow.Music.timer"
SCRIPT="$DATA/ShScripts/com.quillonbarrow.Music.sh"

pixels() { /usr/bin/python3 "$HERE/root_pixels.py" "$@"; }
open_panel() {
    start_program
    wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
    wait_until 30 has_panel || { cat "$SANDBOX/program.log"; fail "the panel did not open"; }
    panel=$(panel_window)
    eval "$(xdotool getwindowgeometry --shell "$panel")"
}
quit_program() {
    close_window "$(window_named Quillonbarrow)"
    await_program_end "the program did not end"
    exit_status >/dev/null
}
# The time field's frame is light while the schedule controls are enabled, grey otherwise.
time_field_enabled() { [ "$(pixels pixel $((X + 200)) $((Y + 393)))" = dddddd ]; }
time_field_disabled() { [ "$(pixels pixel $((X + 200)) $((Y + 393)))" = 808080 ]; }

open_panel
xdotool mousemove --window "$panel" 100 33 click 1
wait_until 20 time_field_disabled || fail "the editor does not show the unscheduled favourite"
xdotool mousemove --window "$panel" 24 348 click 1
wait_until 20 time_field_enabled || fail "the schedule box did not turn on"
stored() { grep -q '<autosyncmode>2</autosyncmode>' "$DATA/Saves.xml"; }
wait_until 20 stored || fail "the schedule is not in the favourites file: $(cat "$DATA/Saves.xml")"
timer_started() { grep -q 'start com.quillonbarrow.Music.timer' "$SANDBOX/systemctl.calls" 2>/dev/null; }
wait_until 30 timer_started || fail "the timer was not started"
grep -q '^Persistent=true' "$TIMER" || fail "a missed run is not caught up: $(cat "$TIMER")"
quit_program

open_panel
xdotool mousemove --window "$panel" 100 33 click 1
wait_until 20 time_field_enabled || fail "after a restart the editor does not show the schedule"
stored || fail "after a restart the favourites file lost the schedule"
[ -f "$TIMER" ] || fail "the timer went"

# A one-way run: what only the target has stays out of the source.
printf 'made in the copy' >"$COPY/only-in-copy.txt"
sh "$SCRIPT" || fail "the scheduled script failed"
[ "$(cat "$COPY/song.ogg" 2>/dev/null)" = song ] || fail "the script did not copy the source"
[ ! -e "$MUSIC/only-in-copy.txt" ] || fail "a one-way run copied the target into the source"
grep -q 'Scheduled synchronization finished' "$(log_file)" || fail "no record of the run"

# With the target gone the run creates nothing and says it did not complete.
rm -rf "$COPY"
expect_run_without_target "$SCRIPT" "$COPY"

# Deleting the favourite takes its units, the timer's link and its script with it.
xdotool mousemove --window "$panel" 255 460 click 1
all_gone() {
    [ ! -e "$TIMER" ] && [ ! -e "$UNITS/com.quillonbarrow.Music.service" ] &&
        [ ! -L "$UNITS/timers.target.wants/com.quillonbarrow.Music.timer" ] && [ ! -e "$SCRIPT" ]
}
wait_until 30 all_gone || fail "the deleted favourite left: $(ls -R "$UNITS" "$DATA/ShScripts")"
grep -q 'stop com.quillonbarrow.Music.timer' "$SANDBOX/systemctl.calls" || fail "its timer was not stopped"
mkdir -p "${SCREENSHOTS:-$SANDBOX}"
pixels shot "$((X - 10))" "$((Y - 10))" "$((WIDTH + 20))" "$((HEIGHT + 20))" "${SCREENSHOTS:-$SANDBOX}/schedule-after-delete.png"
quit_program
echo "schedule: ok"
