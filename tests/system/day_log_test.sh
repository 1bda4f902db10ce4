#!/usr/bin/env bash
# Each run's day-log entry holds that run's output only: a two-way run logs both passes, a run
# stopped with the launch button logs what it printed up to the stop and nothing of the run
# before, and quitting during a run stops it and logs it before the program ends.
source "$(dirname "$0")/lib.sh" "$1"

SOURCE="$SANDBOX/source"
TARGET="$SANDBOX/target"
mkdir -p "$SOURCE" "$TARGET" "$CONFIG"
printf 'forward' >"$SOURCE/made-in-source.txt"
printf 'reverse' >"$TARGET/made-in-target.txt"
write_favourites "Pair" "$SOURCE" "$TARGET"

# settings_of_type TYPE: runs of that synchronisation type, the start-up favourite "Pair", the
# window at 100, 100.
settings_of_type() {
    write_settings TypeSync="$1" OpenSauv=Pair MainWinTop=100 MainWinLeft=100
}

log_text() { tr '\r' '\n' <"$(log_file)"; }
# Entry N of the log: from its start line to the line before the next start.
entry() {
    log_text | awk -v n="$1" '/^Synchronisation started : / { k++ } k == n'
}
# rsync writes a file under a hidden temporary name while it copies it.
copying() { compgen -G "$TARGET/.big.bin.*" >/dev/null; }

open_window() {
    start_program
    wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
    window=$(window_named Quillonbarrow)
}

end_program() {
    close_window "$window"
    await_program_end "the program did not end"
    exit_status >/dev/null
}

# A two-way run to its end.
settings_of_type 0
open_window
click_launch "$window"
wait_until 120 runs_ended 1 || { cat "$SANDBOX/program.log"; fail "the two-way run did not end"; }
end_program
first=$(entry 1)
grep -q 'made-in-source.txt' <<<"$first" || fail "the two-way entry lacks the forward pass: $first"
grep -q 'made-in-target.txt' <<<"$first" || fail "the two-way entry lacks the reverse pass: $first"
[ "$(grep -n 'made-in-source.txt' <<<"$first" | head -1 | cut -d: -f1)" -lt \
  "$(grep -n 'made-in-target.txt' <<<"$first" | head -1 | cut -d: -f1)" ] ||
    fail "the reverse pass comes before the forward pass: $first"

# A one-way run stopped with the launch button while it copies a big file.
truncate -s 4G "$SOURCE/big.bin"
settings_of_type 1
open_window
click_launch "$window"
wait_until 60 copying || fail "the copy did not start"
click_launch "$window"
wait_until 30 runs_stopped 1 || fail "the stopped run was not logged"
end_program
second=$(entry 2)
grep -q 'big.bin' <<<"$second" || fail "the stopped entry lacks what it printed: $second"
! grep -q 'made-in-' <<<"$second" || fail "the stopped entry repeats the run before: $second"
grep -q '^Synchronisation stopped : ' <<<"$second" || fail "the stopped entry does not say so"
! grep -q '^Synchronnisation completed : ' <<<"$second" || fail "the stopped entry ends as a run that completed"

# Quitting while a run copies: the program stops it and logs it before it ends.
open_window
click_launch "$window"
wait_until 60 copying || fail "the copy did not start again"
end_program
third=$(entry 3)
grep -q 'big.bin' <<<"$third" || fail "the entry of the run quit lacks what it printed: $third"
grep -q '^Synchronisation stopped : ' <<<"$third" || fail "the entry of the run quit does not say it stopped"
! pgrep -f -- "$SOURCE" >/dev/null || fail "rsync still runs after the program ended"
echo "day log: ok"
