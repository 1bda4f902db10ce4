# Shared steps of the whole-program tests. Sourced by each test with the bundle folder as $1.
set -euo pipefail

BUNDLE=$(cd "$1" && pwd)
PROGRAM=$BUNDLE/bin/Quillonbarrow
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SANDBOX=$(mktemp -d /tmp/qb-system-XXXXXX)
export HOME=$SANDBOX/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
mkdir -p "$HOME"
CONFIG=$HOME/.config
DATA=$HOME/.local/share/Quillonbarrow
LOGS=$HOME/.local/state/Quillonbarrow
PROGRAM_PID=""

cleanup() {
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null || true
    fi
    rm -rf "$SANDBOX"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until SECONDS COMMAND...: retries the command until it succeeds or the time is up.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

start_program() {
    "$PROGRAM" "$@" >"$SANDBOX/program.log" 2>&1 &
    PROGRAM_PID=$!
}

# The id of the program's visible window whose title is exactly $1.
window_named() {
    xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "^$1\$" 2>/dev/null | head -n 1
}

has_window_named() {
    [ -n "$(window_named "$1")" ]
}

# Asks the window to close as a window manager would (WM_DELETE_WINDOW).
close_window() {
    /usr/bin/python3 "$HERE/close_window.py" "$1"
}

# window_digest WINDOW [ROWS]: a digest of the window's pixels without its bottom ROWS.
window_digest() {
    /usr/bin/python3 "$HERE/window_digest.py" "$@"
}

program_ended() {
    ! kill -0 "$PROGRAM_PID" 2>/dev/null
}

# The program's exit status once it has ended.
exit_status() {
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    echo "$status"
}
