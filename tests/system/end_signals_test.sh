#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) end the program as Quit does,
# whenever they come: during a run, which is stopped and logged and whose rsync does not outlive
# the program; while a message box waits for the user, also that of a start-up that cannot go
# on; during the start-up. A program started with SIGHUP ignored (nohup) keeps running through
# one.
source "$(dirname "$0")/lib.sh" "$1"

SEND=$BUNDLE/bin/quillonbarrow-send
# A run with a big file lasts until the program ends.
hold_back_rsync

FILMS="$SANDBOX/Films"
FILMS_COPY="$SANDBOX/Films backup"
mkdir -p "$FILMS" "$FILMS_COPY" "$CONFIG" "$LOGS"
head -c 2000000 /dev/urandom >"$FILMS/film.bin"
write_favourites "Films" "$FILMS" "$FILMS_COPY" "Gone" "$SANDBOX/no source" "$SANDBOX/no target"
# One-way runs, the panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600
stand_ins systemctl notify-send

# Other programs reach it once its start-up is over.
answers() { "$SEND" save >/dev/null 2>&1; }
films_running() { pgrep -f -- "--bwlimit=20 .*$FILMS" >/dev/null; }
rsync_gone() { ! pgrep -f -- "$FILMS" >/dev/null; }

# During a run.
stopped=0
for signal in TERM INT HUP; do
    start_program_with_panel
    wait_until 30 answers || fail "the program does not answer the sender"
    "$SEND" sync Films >/dev/null || fail "the sender failed"
    wait_until 30 films_running || fail "the run of Films is not under way"
    end_program_with "$signal"
    wait_until 30 rsync_gone || fail "an rsync of the run outlived the program ($signal)"
    stopped=$((stopped + 1))
    runs_stopped "$stopped" || fail "the run stopped by $signal is not in the day log: $(cat "$(log_file)")"
done

# While a message box waits: a favourite whose folders have gone cannot be loaded.
start_program_with_panel
shown_windows() { xdotool search --onlyvisible --all --pid "$PROGRAM_PID" 2>/dev/null | sort; }
before=$(shown_windows)
xdotool mousemove --window "$panel" 100 59 click 1
box_shown() { [ -n "$(comm -13 <(echo "$before") <(shown_windows))" ]; }
wait_until 30 box_shown || fail "no message box for the favourite whose folders have gone"
end_program_with TERM

# During the start-up, at moments from the program's first instruction to after its first
# window. A signal before the program has reached its main routine ends it as the default action
# does (status 143); any later one as Quit does. Either way the stored files stay as they were.
# (Until the program runs, the signal would go to the shell that starts it.)
cp "$DATA/Saves.xml" "$SANDBOX/Saves.xml.before"
cp "$CONFIG/Quillonbarrow" "$SANDBOX/settings.before"
program_runs() { [ "$(readlink "/proc/$PROGRAM_PID/exe")" = "$(readlink -f "$PROGRAM")" ]; }
# Until the program runs, looking often: the moments count from its start.
await_program_run() {
    local deadline=$((SECONDS + 30))
    until program_runs; do
        [ $SECONDS -lt $deadline ] || fail "the program did not start"
        sleep 0.002
    done
}
for delay in 0 0.01 0.03 0.06 0.1 0.2 0.4 0.8; do
    start_program_interactive
    await_program_run
    sleep "$delay"
    kill -s TERM "$PROGRAM_PID"
    await_program_end "the program did not end on TERM $delay s after its start"
    status=$(exit_status)
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "exit status $status on TERM $delay s after its start"
    cmp -s "$DATA/Saves.xml" "$SANDBOX/Saves.xml.before" ||
        fail "the favourites changed on TERM $delay s after the start (status $status): $(ls -la "$DATA"; cat "$DATA/Saves.xml" "$SANDBOX/program.log")"
    cmp -s "$CONFIG/Quillonbarrow" "$SANDBOX/settings.before" || fail "the settings changed"
done

# While the message box of a start-up that cannot go on waits (a bundle without its plug-in):
# the program ends as it does when the box is dismissed.
PROGRAM_WITH_PLUGIN=$PROGRAM
mkdir -p "$SANDBOX/broken/bin" "$SANDBOX/broken/plugins"
cp "$PROGRAM" "$SANDBOX/broken/bin/"
cp -a "$BUNDLE/Resources" "$SANDBOX/broken/"
PROGRAM=$SANDBOX/broken/bin/Quillonbarrow
start_program_interactive
shows_window() { [ -n "$(xdotool search --onlyvisible --all --pid "$PROGRAM_PID" 2>/dev/null)" ]; }
wait_until 60 shows_window || { cat "$SANDBOX/program.log"; fail "no message box without the plug-in"; }
kill -s TERM "$PROGRAM_PID"
await_program_end "the program did not end on TERM with its message box open"
status=$(exit_status)
[ "$status" -eq 2 ] || fail "exit status $status on TERM with the message box of a failed start"
PROGRAM=$PROGRAM_WITH_PLUGIN

# Started with SIGHUP ignored, as nohup starts it: a SIGHUP leaves it running.
trap '' HUP
start_program_with_panel
trap - HUP
kill -s HUP "$PROGRAM_PID"
sleep 1
program_ended && fail "a program started to ignore SIGHUP ended on one"
has_window_named Quillonbarrow || fail "the main window went on SIGHUP"
end_program_with TERM
echo "end signals: ok"
