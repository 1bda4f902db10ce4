# Shared steps of the whole-program tests. Sourced by each test with the bundle folder as $1.
set -euo pipefail

BUNDLE=$(cd "$1" && pwd)
PROGRAM=$BUNDLE/bin/Quillonbarrow
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SANDBOX=$(mktemp -d /tmp/qb-system-XXXXXX)
export HOME=$SANDBOX/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
# The update check at start-up goes to a closed port of this machine, never to the internet.
export QUILLONBARROW_SERVER_ROOT=http://127.0.0.1:9/
mkdir -p "$HOME"
CONFIG=$HOME/.config
DATA=$HOME/.local/share/Quillonbarrow
LOGS=$HOME/.local/state/Quillonbarrow
PROGRAM_PID=""
# Helpers the test starts in the background (a server, say), ended with the test.
HELPER_PIDS=()

cleanup() {
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null || true
    fi
    for pid in "${HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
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

# Whether an X window stays above another one: the program's floating panels do.
is_transient() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }

# The id of the program's visible window whose title is exactly $1, panels left out (an untitled
# panel carries the program's name).
window_named() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$1\$" 2>/dev/null); do
        is_transient "$id" || { echo "$id"; return; }
    done
}

# The id of the program's visible floating panel.
panel_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        is_transient "$id" && { echo "$id"; return; }
    done
}
has_panel() { [ -n "$(panel_window)" ]; }

has_window_named() {
    [ -n "$(window_named "$1")" ]
}

# Asks the window to close as a window manager would (WM_DELETE_WINDOW).
close_window() {
    /usr/bin/python3 "$HERE/close_window.py" "$1"
}

# Whether the program shows the X window.
shows_window() {
    xdotool search --onlyvisible --all --pid "$PROGRAM_PID" 2>/dev/null | grep -qx "$1"
}

# window_digest WINDOW [ROWS]: a digest of the window's pixels without its bottom ROWS.
window_digest() {
    /usr/bin/python3 "$HERE/window_digest.py" "$@"
}

# The favourites file's form of a folder: the decimal bytes of its path.
alias_text() { printf '%s' "$1" | od -An -tu1 -v | tr -s ' \n' ' ' | sed 's/^ //'; }

# write_favourites NAME SOURCE TARGET [NAME SOURCE TARGET ...]: the favourites file.
write_favourites() {
    mkdir -p "$DATA"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<Quillonbarrow-Favoris version="1.0.0">'
        while [ $# -ge 3 ]; do
            cat <<XML
  <sauvegarde nom="$1">
    <source>$(alias_text "$2")</source><sourcename></sourcename><sourcepath></sourcepath>
    <target>$(alias_text "$3")</target><targetname></targetname><targetpath></targetpath>
  </sauvegarde>
XML
            shift 3
        done
        echo '</Quillonbarrow-Favoris>'
    } >"$DATA/Saves.xml"
}

# stand_ins TOOL...: programs first on PATH that note each call's arguments as a line of
# $SANDBOX/TOOL.calls, for the services that cannot run here (systemd's user manager, a
# notification daemon).
stand_ins() {
    mkdir -p "$SANDBOX/bin"
    local tool
    for tool in "$@"; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/%s.calls"\n' "$SANDBOX" "$tool" >"$SANDBOX/bin/$tool"
        chmod +x "$SANDBOX/bin/$tool"
    done
    export PATH="$SANDBOX/bin:$PATH"
}

# The day log of today, and how many runs it says have ended, or have been stopped.
log_file() { ls "$LOGS"/*.log 2>/dev/null | head -n 1; }
log_lines_starting() {
    local log
    log=$(log_file)
    [ -n "$log" ] && tr '\r' '\n' <"$log" | grep -c "^$1" || true
}
ended_runs() { log_lines_starting 'Synchronnisation completed : '; }
runs_ended() { [ "$(ended_runs)" -ge "$1" ]; }
runs_stopped() { [ "$(log_lines_starting 'Synchronisation stopped : ')" -ge "$1" ]; }

# Presses and releases the launch button, at the bottom right of the window.
click_launch() {
    local window=$1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 20)) $((HEIGHT - 20)) click 1
}

# The window above its bottom bar: the page of the folders at rest, the progress during a run.
page_digest() { window_digest "$1" 40; }
shows_page() { [ "$(page_digest "$1")" = "$2" ]; }
# The page's digest once two readings a moment apart agree: the window has finished drawing.
settled_page_digest() {
    local digest="" previous=""
    for _ in $(seq 50); do
        digest=$(page_digest "$1")
        [ -n "$previous" ] && [ "$digest" = "$previous" ] && break
        previous=$digest
        sleep 0.2
    done
    echo "$digest"
}

program_ended() {
    ! kill -0 "$PROGRAM_PID" 2>/dev/null
}

# await_program_end MESSAGE: waits for the program to end; when it does not, prints what it
# logged, the windows it still shows and what each of its threads waits in, then fails.
await_program_end() {
    wait_until 30 program_ended && return 0
    echo "program log:" >&2
    cat "$SANDBOX/program.log" >&2
    local shown window task
    for window in $(xdotool search --onlyvisible --all --pid "$PROGRAM_PID" 2>/dev/null); do
        shown+="\"$(xdotool getwindowname "$window" 2>/dev/null)\" "
    done
    echo "windows still shown: ${shown:-none}" >&2
    for task in /proc/"$PROGRAM_PID"/task/*; do
        echo "thread $(cat "$task/comm" 2>/dev/null): state $(cut -d' ' -f3 "$task/stat" 2>/dev/null)," \
            "waiting in $(cat "$task/wchan" 2>/dev/null)" >&2
    done
    fail "$1"
}

# The program's exit status once it has ended.
exit_status() {
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    echo "$status"
}

# A notification service of the test's own on the session bus, writing down each notice it is
# asked to show into $NOTICES: "key=value" lines ("hint NAME=VALUE" for hints), then "--".
NOTICES=$SANDBOX/notices.txt
start_notification_service() {
    /usr/bin/python3 "$HERE/../support/notification_service.py" "$DBUS_SESSION_BUS_ADDRESS" \
        "$NOTICES" >"$SANDBOX/notification_service.log" 2>&1 &
    HELPER_PIDS+=($!)
    service_ready() { grep -qs "^ready$" "$SANDBOX/notification_service.log"; }
    wait_until 30 service_ready ||
        fail "the notification service did not start: $(cat "$SANDBOX/notification_service.log")"
}
notice_count() { grep -c '^--$' "$NOTICES" 2>/dev/null || true; }
has_notices() { [ "$(notice_count)" -ge "$1" ]; }
# notice_field N KEY: the value of KEY in the Nth notice.
notice_field() {
    awk -v n="$1" -v key="$2=" '
        $0 == "--" { seen++; next }
        seen == n - 1 && index($0, key) == 1 { print substr($0, length(key) + 1); exit }
    ' "$NOTICES"
}

# close_right_after WINDOW COMMAND...: runs the command (a click that starts an effect, say) and
# closes the window at once after it. The server hands the program the close after what the
# command sent, so the program takes the close once it has handled the click.
close_right_after() {
    local window=$1 said=$SANDBOX/closer.out go=$SANDBOX/closer.in
    shift
    rm -f "$said" "$go"
    mkfifo "$go"
    /usr/bin/python3 "$HERE/close_window.py" "$window" --on-line <"$go" >"$said" &
    local closer=$!
    exec {line}>"$go"
    closer_ready() { grep -qsx ready "$said"; }
    local status=0
    if wait_until 30 closer_ready; then
        "$@" || status=$?
    else
        status=1
    fi
    echo go >&"$line"
    exec {line}>&-
    wait "$closer" || status=$?
    return "$status"
}

# Whether an X window is a pop-up (a menu, say): the window manager leaves it alone. Its window
# type does not tell: a menu shown again may say it is a normal window.
is_popup() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
# The program's visible windows of the normal kind (no menus, no panels), one id a line.
normal_windows() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        ! is_transient "$id" && ! is_popup "$id" &&
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_NORMAL &&
            echo "$id"
    done
}

# choose_menu_row WINDOW TITLE_X ROWS ROW: opens the menu whose title lies at TITLE_X in the
# window's menu bar and clicks its ROWth row of ROWS (no separators), as a user would.
choose_menu_row() {
    local window=$1 title_x=$2 rows=$3 row=$4
    xdotool mousemove --window "$window" "$title_x" 9 click 1
    local menu=""
    menu_shown() {
        local id
        for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
            is_popup "$id" && { menu=$id; return 0; }
        done
        return 1
    }
    wait_until 30 menu_shown || return 1
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    local row_height=$(((HEIGHT - 2) / rows))
    local x=$((WIDTH / 2)) y=$((1 + row_height * (row - 1) + row_height / 2))
    # What was clicked, for a test that finds nothing came of it.
    MENU_CLICK="row $row at $x,$y of menu $menu (${WIDTH}x$HEIGHT at $X,$Y)"
    xdotool mousemove --window "$menu" "$x" "$y" click 1
}

# The program's visible windows, each with its title and geometry, on one line.
describe_windows() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        echo -n "$id [$(xdotool getwindowname "$id" 2>/dev/null)] "
        xdotool getwindowgeometry "$id" 2>/dev/null | tr '\n' ' '
        echo -n "; "
    done
}
