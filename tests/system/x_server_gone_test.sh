#!/usr/bin/env bash
# The X server goes away under the running program, during a run (a session that ends without
# asking the program to quit): the toolkit ends the program, which exits with its status instead
# of crashing, and leaves no rsync of the run behind.
source "$(dirname "$0")/lib.sh" "$1"
SEND=$BUNDLE/bin/quillonbarrow-send
hold_back_rsync

ready=$SANDBOX/display
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
HELPER_PIDS+=("$server")
read -r display <"$ready" || fail "Xvfb did not start"
export DISPLAY=:$display

FILMS="$SANDBOX/Films"
mkdir -p "$FILMS" "$SANDBOX/Films backup" "$CONFIG"
head -c 2000000 /dev/urandom >"$FILMS/film.bin"
write_favourites "Films" "$FILMS" "$SANDBOX/Films backup"
# One-way runs, the panel closed.
write_settings TypeSync=1 MainWinTop=100 MainWinLeft=100 FavsWinTop=100 FavsWinLeft=600

start_program
answers() { "$SEND" save >/dev/null 2>&1; }
wait_until 60 answers || { cat "$SANDBOX/program.log"; fail "the program does not answer"; }
"$SEND" sync Films >/dev/null || fail "the run was not started"
films_running() { pgrep -f -- "--bwlimit=20 .*$FILMS" >/dev/null; }
wait_until 30 films_running || fail "the run is not under way"

kill "$server"
await_program_end "the program outlived its X server"
status=$(exit_status)
[ "$status" -lt 128 ] ||
    fail "the program ended by signal $((status - 128)) when its X server went away: $(cat "$SANDBOX/program.log")"
rsync_gone() { ! pgrep -f -- "$FILMS" >/dev/null; }
wait_until 30 rsync_gone || fail "an rsync of the run outlived the program"
echo "x server gone: ok"
