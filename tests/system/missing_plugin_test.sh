#!/usr/bin/env bash
# A bundle without its plug-in does not start: a clear message and a non-zero exit.
source "$(dirname "$0")/lib.sh" "$1"

copy=$SANDBOX/bundle
mkdir -p "$copy/bin" "$copy/plugins"
cp "$PROGRAM" "$copy/bin/"
cp -a "$BUNDLE/Resources" "$copy/"
PROGRAM=$copy/bin/Quillonbarrow

start_program
# The message box is dismissed the way a user would.
dismiss_message() {
    for window in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.*' 2>/dev/null); do
        xdotool windowfocus "$window" 2>/dev/null && xdotool key Return 2>/dev/null || true
    done
    program_ended
}
wait_until 60 dismiss_message || fail "the program went on without its plug-in"
status=$(exit_status)
[ "$status" -ne 0 ] || fail "exit status 0 without the plug-in"
grep -q "PosixPath\|plug-in\|plugin" "$SANDBOX/program.log" || fail "no clear message: $(cat "$SANDBOX/program.log")"
[ ! -e "$CONFIG/Quillonbarrow" ] || fail "settings were written although start-up stopped"
echo "missing_plugin: ok"
