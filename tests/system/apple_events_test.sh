#!/usr/bin/env bash
# Events from other programs through the command-line sender: "sync" runs a favourite of the
# favourites file, "save" lists the program's folder, an unknown name gets the error text, and a
# start while a run is under way is refused. The sender lies beside the program in the bundle.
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

write_favourites "Mes photos" "$SOURCE" "$TARGET" "Films" "$BIG_SOURCE" "$BIG_TARGET"
printf 'notes' >"$DATA/Read me"
printf 'hidden' >"$DATA/.hidden"
# One-way runs; the start-up favourite is "Mes photos".
printf '1\r0\rFalse\rMes photos\rFalse\rFalse\r100\r100\r0\r0\rFalse\r' >"$CONFIG/Quillonbarrow"

ERROR_TEXT="Impossible de lancer la synchronisation. Vérifiez le nom de la sauvegarde."

log_file() { ls "$LOGS"/*.log 2>/dev/null | head -n 1; }
log_has_end_line() {
    local log
    log=$(log_file)
    [ -n "$log" ] && tr '\r' '\n' <"$log" | grep -q '^Synchronnisation completed : '
}
serving() { "$SEND" save >/dev/null 2>&1; }

# Before the program runs the sender says so.
if out=$("$SEND" save 2>&1); then fail "a reply with no program running: $out"; fi
grep -q 'not running' <<<"$out" || fail "unclear message without the program: $out"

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

# A name that is no favourite, and one that is a path.
for name in "Nope" "../Quillonbarrow/Saves.xml"; do
    reply=$("$SEND" sync "$name") || fail "sync $name: the sender failed"
    [ "$reply" = "$ERROR_TEXT" ] || fail "sync $name: $reply"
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
    reply=$("$SEND" "$id" ${parameter:+"$parameter"}) || fail "$event: the sender failed"
    [ "$reply" = "A synchronisation is already running." ] || fail "$event during a run: $reply"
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
