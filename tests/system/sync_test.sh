#!/usr/bin/env bash
# A run started with the launch button: a one-way run copies the source into the target and
# writes the day log; a two-way run then brings a file made in the target back to the source.
source "$(dirname "$0")/lib.sh" "$1"

SOURCE="$SANDBOX/My photos"
TARGET="$SANDBOX/Backup 'disk'"
mkdir -p "$SOURCE/2026/été" "$TARGET" "$DATA" "$CONFIG"
printf 'one' >"$SOURCE/a.txt"
printf 'two' >"$SOURCE/2026/été/b c.txt"
head -c 3000000 /dev/urandom >"$SOURCE/2026/big.bin"

write_favourites "Photos" "$SOURCE" "$TARGET"

# settings_of_type TYPE: runs of that synchronisation type, the start-up favourite "Photos", the
# window at 100, 100.
settings_of_type() {
    write_settings TypeSync="$1" OpenSauv=Photos MainWinTop=100 MainWinLeft=100
}

run_once() {
    local runs_before=$1
    start_program
    wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
    local window
    window=$(window_named Quillonbarrow)
    # The idle page as the window first shows it.
    local idle
    idle=$(settled_page_digest "$window")
    # The window opens with the start-up favourite loaded: one press starts the run.
    click_launch "$window"
    wait_until 120 runs_ended $((runs_before + 1)) || { cat "$SANDBOX/program.log"; fail "no run ended"; }
    wait_until 10 shows_page "$window" "$idle" || fail "the window is not back on its idle page"
    close_window "$window"
    await_program_end "the program did not end"
    exit_status >/dev/null
}

settings_of_type 1
run_once 0
diff -r "$SOURCE" "$TARGET" >/dev/null || fail "the target does not match the source"
log=$(tr '\r' '\n' <"$(log_file)")
grep -q '^Synchronisation started : ' <<<"$log" || fail "no start line"
grep -q 'files to consider' <<<"$log" || fail "no rsync output in the log"
grep -q 'big.bin' <<<"$log" || fail "the log does not name the copied file"
grep -q '^Synchronnisation completed : ' <<<"$log" || fail "no end line"

printf 'made in the target' >"$TARGET/from-target.txt"
settings_of_type 0
run_once 1
[ "$(cat "$SOURCE/from-target.txt" 2>/dev/null)" = "made in the target" ] ||
    fail "the two-way run did not bring the target's file back"
echo "sync: ok"
