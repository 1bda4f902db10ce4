#!/usr/bin/env bash
# The units of the scheduled runs follow the favourites file across ends and starts: removed
# units come back at the next start, a start whose units agree with the file touches none of
# them and asks nothing of systemd, and a schedule edited just before a logout (SIGTERM, within
# the pause the panel waits for before it rebuilds) reaches the units before the program ends.
source "$(dirname "$0")/lib.sh" "$1"

MUSIC="$SANDBOX/My music"
COPY="$SANDBOX/Music copy"
mkdir -p "$MUSIC" "$COPY" "$CONFIG" "$LOGS"
write_favourites "Music" "$MUSIC" "$COPY"
# Scheduled on Wednesdays at 10:05.
schedule_favourites 2 0 3-605
# One-way runs, the panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600

stand_ins systemctl notify-send
CALLS=$SANDBOX/systemctl.calls
UNITS="$CONFIG/systemd/user"
SCRIPTS="$DATA/ShScripts"

# The program's unit files, their links and scripts, each with its change time to the nanosecond.
unit_states() {
    local file
    for file in "$UNITS"/com.quillonbarrow.* "$UNITS"/timers.target.wants/com.quillonbarrow.* \
        "$SCRIPTS"/*; do
        [ -e "$file" ] || [ -L "$file" ] || continue
        echo "$file $(stat -c '%y %z' "$file")"
    done
}
timer_file() { ls "$UNITS"/com.quillonbarrow.*.timer 2>/dev/null | head -n 1; }
units_complete() {
    local timer
    timer=$(timer_file)
    [ -n "$timer" ] && [ -f "${timer%.timer}.service" ] &&
        [ -L "$UNITS/timers.target.wants/$(basename "$timer")" ] &&
        [ -n "$(ls "$SCRIPTS"/*.sh 2>/dev/null)" ]
}
timer_says() { grep -q "^OnCalendar=$1\$" "$(timer_file)" 2>/dev/null; }

# The file schedules Music and no unit is there: the start writes them and starts the timer.
start_program_with_panel
wait_until 30 units_complete || fail "the start did not bring the units back: $(ls -R "$UNITS" 2>&1)"
timer_says 'Wed \*-\*-\* 10:05:00' || fail "the timer: $(cat "$(timer_file)")"
timer_started() { grep -q "^--user start $(basename "$(timer_file)")\$" "$CALLS" 2>/dev/null; }
wait_until 30 timer_started || fail "the timer was not started: $(cat "$CALLS" 2>&1)"
end_program_with INT

# Units in line with the file: a start touches none of them and runs no systemctl. A script that
# no favourite asks for shows that the start did bring the units in line.
before=$(unit_states)
printf 'old' >"$SCRIPTS/Left over.sh"
rm -f "$CALLS"
start_program_with_panel
leftover_gone() { [ ! -e "$SCRIPTS/Left over.sh" ]; }
wait_until 30 leftover_gone || fail "the start did not bring the units in line"
end_program_with HUP
[ ! -e "$CALLS" ] || fail "a start with the units in line ran systemctl: $(cat "$CALLS")"
[ "$(unit_states)" = "$before" ] || fail "a start with the units in line touched them:
before: $before
after: $(unit_states)"

# The time edited in the panel, and SIGTERM at once: the rebuild still runs before the end.
start_program_with_panel
xdotool mousemove --window "$panel" 100 33 click 1
sleep 0.5
xdotool mousemove --window "$panel" 217 404 click 1 key Home shift+End type 0930
end_program_with TERM
grep -q '<everyday>3-570</everyday>' "$DATA/Saves.xml" || fail "the edit was not stored: $(cat "$DATA/Saves.xml")"
timer_says 'Wed \*-\*-\* 09:30:00' || fail "the edit did not reach the timer: $(cat "$(timer_file)")"
grep -q "^--user restart $(basename "$(timer_file)")\$" "$CALLS" || fail "systemd was not told: $(cat "$CALLS")"

# The units have all gone (by hand, or a cleaner): the next start writes them again.
rm -rf "$UNITS" "$SCRIPTS"
rm -f "$CALLS"
start_program_with_panel
wait_until 30 units_complete || fail "the start did not bring the units back: $(ls -R "$UNITS" 2>&1)"
timer_says 'Wed \*-\*-\* 09:30:00' || fail "the timer written again: $(cat "$(timer_file)")"
wait_until 30 timer_started || fail "the timer was not started again: $(cat "$CALLS" 2>&1)"
end_program_with TERM
echo "units in line: ok"
