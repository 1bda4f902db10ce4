#!/usr/bin/env bash
# The program as the desktop sees it: its windows carry its icon and the X class that its desktop
# entry names, and the notice at the end of a run reaches the notification service with the
# run's words, the program's icon and its desktop entry.
source "$(dirname "$0")/lib.sh" "$1"

DESKTOP_FILE=$HERE/../../resources/quillonbarrow.desktop
ICON_FILE=$BUNDLE/Resources/ApplicationIcon.png
entry_key() { sed -n "s/^$1=//p" "$DESKTOP_FILE"; }

SOURCE="$SANDBOX/Photos"
TARGET="$SANDBOX/Photos copy"
mkdir -p "$SOURCE" "$TARGET" "$CONFIG"
printf 'photo' >"$SOURCE/a.jpg"
write_favourites "Photos" "$SOURCE" "$TARGET"
# One-way runs, the notification on, the start-up favourite "Photos", no update check, the
# favourites panel open at start.
write_settings TypeSync=1 PreSync=True OpenSauv=Photos OpenSaveWinOnStartup=True \
    MainWinTop=100 MainWinLeft=100 FavsWinTop=100 FavsWinLeft=600

start_notification_service
start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
wait_until 30 has_panel || fail "the favourites panel did not open"
main=$(window_named Quillonbarrow)

# The class of a window: the second string of its WM_CLASS.
window_class() {
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
}
# The first icon of a window's _NET_WM_ICON: its width, height and how many of its pixels show.
window_icon() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | grep ' = ' | sed 's/^[^=]*= //' |
        tr -d ' ' | tr ',' '\n' | awk 'NR == 1 { w = $1 } NR == 2 { h = $1 }
                           NR > 2 && NR <= 2 + w * h && $1 >= 16777216 { shown++ }
                           END { if (w) print w, h, shown + 0 }'
}
# The width and height of a PNG file, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

wm_class=$(entry_key StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
read -r icon_width icon_height < <(png_size "$ICON_FILE")
# check_windows COUNT: each of the program's visible windows, at least COUNT of them, carries the
# desktop entry's class and the program's icon.
check_windows() {
    local windows window name width height shown
    windows=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "")
    [ "$(wc -w <<<"$windows")" -ge "$1" ] || fail "expected $1 windows, found: $windows"
    for window in $windows; do
        name=$(xdotool getwindowname "$window")
        [ "$(window_class "$window")" = "$wm_class" ] ||
            fail "window '$name' has the class '$(window_class "$window")', not '$wm_class'"
        read -r width height shown < <(window_icon "$window") || true
        [ "${width:-0}x${height:-0}" = "${icon_width}x${icon_height}" ] ||
            fail "window '$name' carries no icon of the program's size: '$(window_icon "$window")'"
        [ "$shown" -gt $((width * height / 4)) ] || fail "window '$name' carries a blank icon"
    done
}
# The main window and the panel; then the preferences, in front of which the panel hides.
check_windows 2
xdotool windowfocus --sync "$main"
xdotool key ctrl+comma
wait_until 30 has_window_named "Pr.*f.*rences" || fail "Ctrl+, did not open the preferences"
check_windows 2
close_window "$(window_named "Pr.*f.*rences")"
wait_until 30 has_panel || fail "the panel did not come back with the main window"

# The start-up favourite is loaded: one press of the launch button runs it.
click_launch "$main"
wait_until 120 has_notices 1 || { cat "$SANDBOX/program.log"; fail "no notice arrived"; }
[ -f "$TARGET/a.jpg" ] || fail "the run did not copy the source"
check_notice() {
    [ "$(notice_field 1 "$1")" = "$2" ] ||
        fail "the notice's $1 is '$(notice_field 1 "$1")', not '$2': $(cat "$NOTICES")"
}
check_notice app Quillonbarrow
check_notice summary "Synchronnisation completed"
check_notice body "Synchronnisation completed successfully"
# The notice names the windows' picture by its path, which a server shows whatever icon themes
# it looks in.
check_notice icon "file://$(realpath "$ICON_FILE")"
check_notice "hint desktop-entry" "$(basename "$DESKTOP_FILE" .desktop)"
# The names are those the program installs under.
[ -f "$HERE/../../resources/icons/$(entry_key Icon).svg" ] ||
    fail "no icon is installed as '$(entry_key Icon)'"

close_window "$main"
await_program_end "the program did not end"
[ "$(exit_status)" -eq 0 ] || fail "the program failed"
[ "$(notice_count)" -eq 1 ] || fail "one run, one notice: $(cat "$NOTICES")"
echo "desktop: ok"
