#!/usr/bin/env bash
# on_xvfb.sh SCREEN COMMAND...: runs the command on an X server of its own. The server picks a
# free display itself (-displayfd), so that servers started at the same moment, by this test run
# or by another on the same machine, never try the same one, as xvfb-run -a may. It never resets
# (-noreset): by default a server resets when its last client leaves, and a program started again
# during the reset cannot connect.
set -euo pipefail
screen=$1
shift
ready=$(mktemp -u /tmp/qb-xvfb-XXXXXX)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
display=""
read -r display <"$ready" || true
rm -f "$ready"
[ -n "$display" ] || { echo "on_xvfb.sh: Xvfb did not start" >&2; exit 1; }
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
