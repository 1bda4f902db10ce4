#!/usr/bin/env bash
# A favourite whose target is away (an unplugged disk) when another favourite's edit rebuilds the
# schedules keeps its timer, service and script: its run says the folder is missing, and once the
# folder is back the same script syncs.
source "$(dirname "$0")/lib.sh" "$1"

A_SOURCE="$SANDBOX/A source"
A_TARGET="$SANDBOX/A target"
B_SOURCE="$SANDBOX/B source"
DISK="$SANDBOX/disk"
B_TARGET="$DISK/B target"
mkdir -p "$A_SOURCE" "$A_TARGET" "$B_SOURCE" "$B_TARGET" "$CONFIG" "$LOGS" "$DATA"
printf 'song' >"$B_SOURCE/song.ogg"
# A every 2 hours, B on Wednesdays at 10:00.
favourite() {
    cat <<XML
  <sauvegarde nom="$1">
    <source>$(alias_text "$2")</source><sourcename></sourcename><sourcepath></sourcepath>
    <target>$(alias_text "$3")</target><targetname></targetname><targetpath></targetpath>
    <autosyncmode>$4</autosyncmode><everyhours>$5</everyhours><everyday>$6</everyday>
  </sauvegarde>
XML
}
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<Quillonbarrow-Favoris version="1.0.0">'
    favourite A "$A_SOURCE" "$A_TARGET" 1 2 0-0
    favourite B "$B_SOURCE" "$B_TARGET" 2 0 3-600
    echo '</Quillonbarrow-Favoris>'
} >"$DATA/Saves.xml"
# One-way runs, the panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600

stand_ins systemctl notify-send
UNITS="$CONFIG/systemd/user"
B_UNIT="$UNITS/com.quillonbarrow.B"
B_SCRIPT="$DATA/ShScripts/com.quillonbarrow.B.sh"
calls() { cat "$SANDBOX/systemctl.calls" 2>/dev/null; }

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
wait_until 30 has_panel || { cat "$SANDBOX/program.log"; fail "the panel did not open"; }
panel=$(panel_window)

# A letter typed into A's name rebuilds the schedules of both favourites.
xdotool mousemove --window "$panel" 100 33 click 1
xdotool mousemove --window "$panel" 240 252 click 1
type_letter() { xdotool type --delay 50 "$1"; }
type_letter x
started() { calls | grep -qx -- "--user start com.quillonbarrow.$1.timer"; }
wait_until 30 started Ax || fail "A's timer was not started: $(calls)"
wait_until 30 started B || fail "B's timer was not started: $(calls)"
service=$(cat "$B_UNIT.service")
timer=$(cat "$B_UNIT.timer")
script=$(cat "$B_SCRIPT")

# The disk unplugged, another letter in A's name.
mv "$DISK" "$SANDBOX/disk away"
type_letter y
wait_until 30 started Axy || fail "the renamed favourite's timer was not started: $(calls)"
[ "$(cat "$B_UNIT.service")" = "$service" ] || fail "B's service changed: $(cat "$B_UNIT.service")"
[ "$(cat "$B_UNIT.timer")" = "$timer" ] || fail "B's timer changed: $(cat "$B_UNIT.timer")"
[ "$(cat "$B_SCRIPT")" = "$script" ] || fail "B's script changed"
[ -L "$UNITS/timers.target.wants/com.quillonbarrow.B.timer" ] || fail "B's timer link went"
calls | grep -q 'stop com.quillonbarrow.B\.' && fail "B's units were stopped: $(calls)"
grep -q '<autosyncmode>2</autosyncmode>' "$DATA/Saves.xml" || fail "B's schedule left the favourites file"

# The run while the disk is away says so and does not make the folder.
expect_run_without_target "$B_SCRIPT" "$B_TARGET"

# The disk back, the same script syncs.
mv "$SANDBOX/disk away" "$DISK"
sh "$B_SCRIPT" || fail "the run with its target back failed"
[ "$(cat "$B_TARGET/song.ogg" 2>/dev/null)" = song ] || fail "the run did not copy the source"
grep -q 'Scheduled synchronization finished' "$(log_file)" || fail "no record of the run"

close_window "$(window_named Quillonbarrow)"
await_program_end "the program did not end"
exit_status >/dev/null
echo "schedule_unplugged: ok"
