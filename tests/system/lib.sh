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

# expect_run_without_target SCRIPT TARGET: the scheduled script, run while its target folder is
# missing, makes no folder, fails, and says why in the day log and in its notice (notify-send's
# stand-in).
expect_run_without_target() {
    local status=0 notice
    sh "$1" || status=$?
    [ "$status" -ne 0 ] || fail "a run without its target exits 0"
    [ ! -e "$2" ] || fail "the run created the missing target"
    grep -q 'Scheduled synchronization did not complete : cible introuvable' "$(log_file)" ||
        fail "the day log does not tell the failed run: $(cat "$(log_file)")"
    notice=$(tail -n 1 "$SANDBOX/notify-send.calls")
    case "$notice" in
    *"-i $BUNDLE/Resources/ApplicationIcon.png -h string:desktop-entry:quillonbarrow "*"Error : cible introuvable") ;;
    *) fail "the notice of the failed run: $notice" ;;
    esac
}

# start_test_server: the tests' HTTP server (tests/support/http_server.py) on this machine,
# answering from $SANDBOX/server/replies, made the program's maintainer server.
start_test_server() {
    mkdir -p "$SANDBOX/server/replies"
    /usr/bin/python3 "$HERE/../support/http_server.py" "$SANDBOX/server" \
        >"$SANDBOX/server.port" 2>"$SANDBOX/server.log" &
    HELPER_PIDS+=($!)
    server_up() { [ -s "$SANDBOX/server.port" ]; }
    wait_until 20 server_up || fail "the test server did not start: $(cat "$SANDBOX/server.log")"
    export QUILLONBARROW_SERVER_ROOT="http://127.0.0.1:$(head -n 1 "$SANDBOX/server.port")/"
}

# start_program_interactive ARGS...: starts the program as a terminal's shell starts it, with
# SIGINT and SIGQUIT at their defaults: a script's background job starts with them ignored (and
# the Python that starts it here ignores SIGPIPE and SIGXFSZ).
start_program_interactive() {
    /usr/bin/python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGQUIT, signal.SIGPIPE, signal.SIGXFSZ):
    signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$PROGRAM" "$@" >"$SANDBOX/program.log" 2>&1 &
    PROGRAM_PID=$!
}

# end_program_with SIGNAL: sends the signal; the program ends as Quit ends it, with status 0.
end_program_with() {
    kill -s "$1" "$PROGRAM_PID"
    await_program_end "the program did not end on $1"
    local status
    status=$(exit_status)
    [ "$status" -eq 0 ] || fail "exit status $status after $1"
}

# schedule_favourites MODE HOURS EVERYDAY: gives every favourite of the favourites file that
# schedule (mode 1 every HOURS hours, 2 at the time of day EVERYDAY "D-M").
schedule_favourites() {
    sed -i "s|</sauvegarde>|<autosyncmode>$1</autosyncmode><everyhours>$2</everyhours><everyday>$3</everyday></sauvegarde>|" \
        "$DATA/Saves.xml"
}

# hold_back_rsync: the program runs from a copy of the bundle whose rsync is held back, so that
# a run with a file of a megabyte or more lasts until the program ends; small files still go at
# once. Its passes carry --bwlimit=20.
hold_back_rsync() {
    cp -R "$BUNDLE" "$SANDBOX/bundle"
    local real
    real=$(readlink -f "$BUNDLE/Resources/rsync")
    rm "$SANDBOX/bundle/Resources/rsync"
    printf '#!/bin/sh\nexec %s --bwlimit=20 "$@"\n' "$real" >"$SANDBOX/bundle/Resources/rsync"
    chmod +x "$SANDBOX/bundle/Resources/rsync"
    PROGRAM=$SANDBOX/bundle/bin/Quillonbarrow
}

# start_program_with_panel: starts the program (start_program_interactive), whose settings must
# open the favourites panel at start; waits for the main window and the panel, whose id is then
# in $panel.
start_program_with_panel() {
    start_program_interactive "$@"
    wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
    wait_until 30 has_panel || { cat "$SANDBOX/program.log"; fail "the panel did not open"; }
    panel=$(panel_window)
}

# A real window manager, for what frames, placing and task bars decide.

# start_window_manager [CONFIG]: runs openbox on the test's display with the tests' own small
# configuration (or CONFIG) and no session manager, and waits until it manages the screen.
start_window_manager() {
    openbox --config-file "${1:-$HERE/openbox_rc.xml}" --sm-disable >"$SANDBOX/openbox.log" 2>&1 &
    HELPER_PIDS+=($!)
    window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_until 30 window_manager_runs ||
        fail "the window manager did not start: $(cat "$SANDBOX/openbox.log")"
}

# window_manager state WINDOW add|remove NAME... | activate WINDOW | close WINDOW | other TITLE:
# asks the window manager as a pager or a task bar would, or shows another program's window.
window_manager() {
    /usr/bin/python3 "$HERE/window_manager.py" "$@"
}

# The window manager has framed the window and lists it among its clients.
is_managed() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' &&
        [[ " $(client_list) " == *" $1 "* ]]
}
# The windows the window manager manages, as decimal ids.
client_list() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
        printf '%d ' "$id"
    done
}
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')"; }

# has_state WINDOW NAME: the window manager says the window has _NET_WM_STATE_NAME.
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "_NET_WM_STATE_$2\b"; }

# frame_geometry WINDOW: sets X Y WIDTH HEIGHT (the window's own area on the screen) and
# FRAME_X FRAME_Y FRAME_WIDTH FRAME_HEIGHT TITLE_HEIGHT (with the frame the window manager draws
# around it).
frame_geometry() {
    local info left right top bottom
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS |
        sed -n 's/.* = //p' | tr -d ',')
    FRAME_X=$((X - ${left:-0}))
    FRAME_Y=$((Y - ${top:-0}))
    FRAME_WIDTH=$((WIDTH + ${left:-0} + ${right:-0}))
    FRAME_HEIGHT=$((HEIGHT + ${top:-0} + ${bottom:-0}))
    TITLE_HEIGHT=${top:-0}
}

# start_with_panel: starts the program, which shows its favourites panel at start-up, and waits
# until the window manager has framed the main window and taken the panel; sets main and panel.
start_with_panel() {
    start_program
    wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
    main=$(window_named Quillonbarrow)
    wait_until 30 has_panel || fail "the panel did not show"
    panel=$(panel_window)
    wait_until 30 is_managed "$main" || fail "the window manager did not frame the main window"
    wait_until 30 is_managed "$panel" || fail "the window manager did not take the panel"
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

# write_settings [NAME=VALUE ...]: the settings file, each line ended by a carriage return. NAME
# is a setting's name (TypeSync, OpenSauv, MainWinTop …); a line not named holds the setting's
# value at launch.
write_settings() {
    mkdir -p "$CONFIG"
    "$QB_SETTINGS_TEXT" "$@" >"$CONFIG/Quillonbarrow" || fail "write_settings $*"
}
