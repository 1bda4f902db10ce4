#!/usr/bin/env bash
# Events from other programs through the command-line sender: "sync" runs a favourite of the
# favourites file, "save" lists the program's folder, an unknown name gets the error text, a
# favourite whose folders fail the check before a run gets the reason and opens no message box,
# and a start while a run is under way is refused. The sender's exit status tells a start taken
# from one refused. The sender lies beside the program in the bundle.
source "$(dirname "$0")/lib.sh" "$1"

SEND=$BUNDLE/bin/quillonbarrow-send
[ -x "$SEND" ] || fail "no sender at $SEND"

# A run with a big file lasts until the program is closed; small files still go at once.
hold_back_rsync

SOURCE="$SANDBOX/My photos"
TARGET="$SANDBOX/Backup 'disk'"
BIG_SOURCE="$SANDBOX/Films"
BIG_TARGET="$SANDBOX/Films backup"
mkdir -p "$SOURCE/2026/été" "$TARGET" "$BIG_SOURCE" "$BIG_TARGET" "$DATA/ShScripts" "$CONFIG"
printf 'one' >"$SOURCE/a.txt"
printf 'two' >"$SOURCE/2026/été/b c.txt"
head -c 2000000 /dev/urandom >"$BIG_SOURCE/film.bin"

GONE_TARGET="$SANDBOX/Gone backup"
NESTED_TARGET="$SOURCE/2026/backup"
mkdir -p "$GONE_TARGET" "$NESTED_TARGET"
write_favourites "Mes photos" "$SOURCE" "$TARGET" "Films" "$BIG_SOURCE" "$BIG_TARGET" \
    "Gone" "$SANDBOX/Unplugged disk" "$GONE_TARGET" \
    "Lost target" "$SOURCE" "$SANDBOX/Unplugged backup" \
    "Nested" "$SOURCE" "$NESTED_TARGET"
printf 'notes' >"$DATA/Read me"
printf 'hidden' >"$DATA/.hidden"
# One-way runs; the start-up favourite is "Mes photos".
write_settings TypeSync=1 OpenSauv="Mes photos" MainWinTop=100 MainWinLeft=100

ERROR_TEXT="Impossible de lancer la synchronisation. Vérifiez le nom de la sauvegarde."

log_file() { ls "$LOGS"/*.log 2>/dev/null | head -n 1; }
log_has_end_line() {
    local log
    log=$(log_file)
    [ -n "$log" ] && tr '\r' '\n' <"$log" | grep -q '^Synchronnisation completed : '
}
serving() { "$SEND" save >/dev/null 2>&1; }
# send_status EVENT...: the sender's exit status; its standard output goes to $SANDBOX/reply.
send_status() {
    local status=0
    "$SEND" "$@" >"$SANDBOX/reply" 2>"$SANDBOX/reply.err" || status=$?
    echo "$status"
}

# Before the program runs the sender says so, with its own status; so it does for a bad command
# line.
status=$(send_status save)
[ "$status" = 1 ] || fail "no program running: status $status"
grep -q 'not running' "$SANDBOX/reply.err" || fail "unclear message without the program: $(cat "$SANDBOX/reply.err")"
for words in "" "--bogus save" "sync a b"; do
    # shellcheck disable=SC2086
    status=$(send_status $words)
    [ "$status" = 2 ] || fail "bad command line '$words': status $status"
done

start_program
wait_until 60 serving || { cat "$SANDBOX/program.log"; fail "the program does not answer"; }

# "sync" with a favourite's name: no reply text, and the run copies the source.
reply=$("$SEND" sync "Mes photos") || fail "sync: the sender failed"
[ -z "$reply" ] || fail "sync: unexpected reply: $reply"
wait_until 120 log_has_end_line || { cat "$SANDBOX/program.log"; fail "the run did not end"; }
diff -r "$SOURCE" "$TARGET" >/dev/null || fail "the target does not match the source"
log=$(tr '\r' '\n' <"$(log_file)")
grep -q '^Synchronisation started : ' <<<"$log" || fail "no start line in the day log"
grep -q 'b c.txt' <<<"$log" || fail "the day log does not name the copied file"

# "save": the visible items of the program's folder in byte order, each ended by a CR.
expected=$(cd "$DATA" && LC_ALL=C ls -1 | while IFS= read -r name; do printf '%s\r' "$name"; done)
reply=$("$SEND" save) || fail "save: the sender failed"
[ "$reply" = "$expected" ] || fail "save: $(od -c <<<"$reply") instead of $(od -c <<<"$expected")"
grep -q 'Saves.xml' <<<"$reply" && grep -q 'ShScripts' <<<"$reply" && grep -q 'Read me' <<<"$reply" ||
    fail "save: missing items: $reply"
grep -q 'hidden' <<<"$reply" && fail "save lists a hidden item: $reply"
# To a pipe the sender writes the reply's bytes exactly; to a terminal one name a line.
"$SEND" save >"$SANDBOX/save.out" || fail "save to a file: the sender failed"
printf '%s' "$expected" | cmp -s - "$SANDBOX/save.out" || fail "save to a file: $(od -c "$SANDBOX/save.out")"
/usr/bin/python3 "$HERE/on_terminal.py" "$SEND" save >"$SANDBOX/save.tty" || fail "save on a terminal failed"
(cd "$DATA" && LC_ALL=C ls -1) | sed 's/$/\r/' | cmp -s - "$SANDBOX/save.tty" ||
    fail "save on a terminal: $(od -c "$SANDBOX/save.tty")"

# A name that is no favourite, and one that is a path: refused with the error text.
for name in "Nope" "../Quillonbarrow/Saves.xml"; do
    status=$(send_status sync "$name")
    [ "$status" = 4 ] || fail "sync $name: status $status"
    [ "$(cat "$SANDBOX/reply")" = "$ERROR_TEXT" ] || fail "sync $name: $(cat "$SANDBOX/reply")"
done

# Favourites whose folders fail the check: refused with the reason, nothing started, no message
# box, and the next start is taken.
program_windows() { xdotool search --onlyvisible --all --pid "$PROGRAM_PID" --name "" 2>/dev/null | sort; }
windows_before=$(program_windows)
runs_before=$(ended_runs)
for refusal in "Gone:The source folder cannot be found: synchronisation cancelled." \
    "Lost target:The target folder cannot be found: synchronisation cancelled." \
    "Nested:The source and the target lie one inside the other: synchronisation cancelled."; do
    name=${refusal%%:*}
    status=$(send_status sync "$name")
    [ "$status" = 4 ] || fail "sync $name: status $status, reply $(cat "$SANDBOX/reply")"
    [ "$(cat "$SANDBOX/reply")" = "${refusal#*:}" ] || fail "sync $name: $(cat "$SANDBOX/reply")"
done
[ ! -e "$SANDBOX/Unplugged backup" ] || fail "a start with a missing target made the target"
[ -z "$(ls -A "$NESTED_TARGET")" ] || fail "a start of nested folders ran"
sleep 1
[ "$(program_windows)" = "$windows_before" ] || fail "a refused start opened a window"
rm "$TARGET/a.txt"
status=$(send_status sync "Mes photos")
[ "$status" = 0 ] || fail "a start after refused ones: status $status, reply $(cat "$SANDBOX/reply")"
wait_until 120 runs_ended $((runs_before + 1)) || fail "the start after refused ones did not run"
[ -e "$TARGET/a.txt" ] || fail "the start after refused ones did not copy"
# The day log says why each refused start was cancelled, as the window's own check does.
log=$(tr '\r' '\n' <"$(log_file)")
for reason in "source introuvable" "cible introuvable" "source et cible imbriquées"; do
    grep -q "@.*: $reason: Synchronisation annulée\.$" <<<"$log" || fail "no day-log line: $reason"
done

# Another class is not answered: nothing on standard output and its own status.
status=0
out=$("$SEND" --class aevt sync "Mes photos" 2>/dev/null) || status=$?
[ "$status" -eq 3 ] && [ -z "$out" ] || fail "another class: status $status, output '$out'"

# A start during a run is refused, whatever it names, and the run keeps its pair.
reply=$("$SEND" sync Films) || fail "sync Films: the sender failed"
[ -z "$reply" ] || fail "sync Films: unexpected reply: $reply"
for event in "sync Mes photos" "sitd"; do
    read -r id parameter <<<"$event"
    status=$(send_status "$id" ${parameter:+"$parameter"})
    [ "$status" = 4 ] || fail "$event during a run: status $status"
    [ "$(cat "$SANDBOX/reply")" = "A synchronisation is already running." ] ||
        fail "$event during a run: $(cat "$SANDBOX/reply")"
done
films_running() { pgrep -f -- "--bwlimit=20 .*$BIG_SOURCE" >/dev/null; }
wait_until 30 films_running || fail "the run of Films is not under way"

# Closing the window ends the program and its run.
window=$(window_named Quillonbarrow)
[ -n "$window" ] || fail "no main window"
close_window "$window"
await_program_end "the program did not end"
exit_status >/dev/null
rsync_gone() { ! pgrep -f -- "$BIG_SOURCE" >/dev/null; }
wait_until 30 rsync_gone || fail "an rsync of the run was left running"
echo "apple events: ok"
