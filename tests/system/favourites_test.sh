#!/usr/bin/env bash
# The favourites panel of the running program: it opens at start as the settings ask, a click on
# a favourite loads its pair into the main window, whose launch button then runs it; turning on
# the favourite's schedule writes its timer and script, and the script synchronises on its own.
source "$(dirname "$0")/lib.sh" "$1"

PHOTOS="$SANDBOX/Photos"
PHOTOS_COPY="$SANDBOX/Photos copy"
MUSIC="$SANDBOX/My music"
MUSIC_COPY="$SANDBOX/Music 'backup'"
mkdir -p "$PHOTOS" "$PHOTOS_COPY" "$MUSIC" "$MUSIC_COPY" "$CONFIG" "$LOGS"
printf 'photo' >"$PHOTOS/a.jpg"
printf 'song' >"$MUSIC/song.ogg"
write_favourites "Photos" "$PHOTOS" "$PHOTOS_COPY" "Music" "$MUSIC" "$MUSIC_COPY"
# One-way runs, no start-up favourite, the panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600

# systemd's user manager does not run here: a stand-in records what it is asked, and so does a
# stand-in for the notifications of scheduled runs.
stand_ins systemctl notify-send


start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
wait_until 30 has_panel || { cat "$SANDBOX/program.log"; fail "the panel did not open at start"; }
main=$(window_named Quillonbarrow)
panel=$(panel_window)

# The second row of the list (rows of 26 pixels below the 20-pixel title bar); the main window
# then shows the favourite's pair.
empty_page=$(settled_page_digest "$main")
xdotool mousemove --window "$panel" 100 59 click 1
shows_other_page() { [ "$(page_digest "$main")" != "$empty_page" ]; }
wait_until 20 shows_other_page || fail "the main window did not show the chosen favourite"
sleep 0.3
click_launch "$main"
wait_until 60 runs_ended 1 || { cat "$SANDBOX/program.log"; fail "no run ended"; }
[ "$(cat "$MUSIC_COPY/song.ogg" 2>/dev/null)" = song ] || fail "the chosen favourite did not run"
[ ! -e "$PHOTOS_COPY/a.jpg" ] || fail "the other favourite ran"

# The schedule check box of the editor: on, with both mode buttons off, gives a time of day,
# every day at 00:00.
xdotool mousemove --window "$panel" 24 348 click 1
UNITS="$CONFIG/systemd/user"
timer_written() { [ -f "$UNITS/com.quillonbarrow.Music.timer" ]; }
wait_until 20 timer_written || { ls -la "$UNITS" 2>&1; fail "no timer for the scheduled favourite"; }
grep -q '^OnCalendar=.*00:00' "$UNITS/com.quillonbarrow.Music.timer" ||
    fail "the timer is not daily at 00:00: $(cat "$UNITS/com.quillonbarrow.Music.timer")"
[ -f "$UNITS/com.quillonbarrow.Music.service" ] || fail "no service for the scheduled favourite"
SCRIPT="$DATA/ShScripts/com.quillonbarrow.Music.sh"
[ -x "$SCRIPT" ] || fail "no scheduled script"
# The units are written before systemd is told of them.
timer_started() { grep -q 'start com.quillonbarrow.Music.timer' "$SANDBOX/systemctl.calls"; }
wait_until 20 timer_started || fail "the timer was not started: $(cat "$SANDBOX/systemctl.calls")"
grep -q 'daemon-reload' "$SANDBOX/systemctl.calls" || fail "systemd was not asked to reload"

close_window "$main"
await_program_end "the program did not end"
exit_status >/dev/null

# What the timer would run: the one-way run of the settings, a record in the day log, a notice.
printf 'made in the copy' >"$MUSIC_COPY/from-copy.txt"
rm "$MUSIC_COPY/song.ogg"
before=$(cat "$(log_file)")
sh "$SCRIPT" || fail "the scheduled script failed"
[ "$(cat "$MUSIC_COPY/song.ogg" 2>/dev/null)" = song ] || fail "the script's forward pass"
[ ! -e "$MUSIC/from-copy.txt" ] || fail "a one-way run made a reverse pass"
after=$(cat "$(log_file)")
[ "${after:0:${#before}}" = "$before" ] || fail "the day log lost its earlier text"
grep -q 'Starting scheduled synchronization' "$(log_file)" || fail "no record of the scheduled run"
[ -s "$SANDBOX/notify-send.calls" ] || fail "no notice of the scheduled run"
echo "favourites: ok"
