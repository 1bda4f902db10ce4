#!/usr/bin/env bash
# The notice at the end of a run as a real notification server shows it: the build installed into
# a prefix of the sandbox, dunst on the test's X server and session bus, with no icon theme that
# holds the program's icon, loads the picture the notice names and draws it beside its text.
# Usage: notice_icon_test.sh BUNDLE BUILD-FOLDER CMAKE
source "$(dirname "$0")/lib.sh" "$1"
BUILD=$2
CMAKE=$3

PREFIX=$SANDBOX/prefix
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$SANDBOX/install.log" 2>&1 ||
    fail "the build does not install: $(cat "$SANDBOX/install.log")"
# The icon in the usual sizes of the hicolor theme, for servers and launchers that look there.
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$PREFIX/share/icons/hicolor/${size}x${size}/apps/quillonbarrow.png" ] ||
        fail "no ${size}x${size} icon installed"
done
# No icon theme holds the icon for this server: the notice names the picture by its path, which
# is what a server shows whatever themes it looks in. The machine's own data folders show only
# the file-type database, by which dunst's picture loader tells a PNG file.
mkdir -p "$SANDBOX/system"
ln -s /usr/share/mime "$SANDBOX/system/mime"
export XDG_DATA_DIRS=$SANDBOX/system

# A notice at the screen's top right, on a flat colour that neither its text nor any picture but
# the icon shows, with the icon at 48 pixels; it stays until the test ends.
NOTICE_BACKGROUND=203040
cat >"$SANDBOX/dunstrc" <<EOF
[global]
    icon_path = $SANDBOX/no-icons
    min_icon_size = 48
    max_icon_size = 48
    icon_position = left
    origin = top-right
    offset = 0x0
    width = 300
    frame_width = 0
    padding = 8
    horizontal_padding = 8
    format = "%s"
[urgency_low]
    background = "#$NOTICE_BACKGROUND"
    foreground = "#$NOTICE_BACKGROUND"
    timeout = 0
[urgency_normal]
    background = "#$NOTICE_BACKGROUND"
    foreground = "#$NOTICE_BACKGROUND"
    timeout = 0
EOF
dunst -config "$SANDBOX/dunstrc" -verbosity info >"$SANDBOX/dunst.log" 2>&1 &
HELPER_PIDS+=($!)
notices_served() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
        grep -q 'boolean true'
}
wait_until 30 notices_served || fail "dunst did not start: $(cat "$SANDBOX/dunst.log")"

SOURCE="$SANDBOX/Photos"
TARGET="$SANDBOX/Photos copy"
mkdir -p "$SOURCE" "$TARGET" "$CONFIG"
printf 'photo' >"$SOURCE/a.jpg"
write_favourites "Photos" "$SOURCE" "$TARGET"
# One-way runs, the notice on, no start-up favourite, no update check, the panel closed.
write_settings TypeSync=1 PreSync=True MainWinTop=100 MainWinLeft=100

# The installed program, as its command starts it.
PROGRAM=$PREFIX/bin/quillonbarrow
SEND=$PREFIX/bin/quillonbarrow-send
start_program
serving() { "$SEND" save >/dev/null 2>&1; }
wait_until 60 serving || { cat "$SANDBOX/program.log"; fail "the installed program does not answer"; }
"$SEND" sync Photos >/dev/null || fail "the run was not started"
wait_until 120 runs_ended 1 || fail "the run did not end"
[ -f "$TARGET/a.jpg" ] || fail "the run did not copy the source"

# The notice's picture: its flat colour, its invisible text, and the icon's two arrows, whose
# colours only the icon holds.
notice_window() { xdotool search --class '^Dunst$' 2>/dev/null | head -n 1; }
wait_until 30 eval '[ -n "$(notice_window)" ]' || fail "no notice window"
icon_pixels() {
    eval "$(xdotool getwindowgeometry --shell "$(notice_window)")"
    /usr/bin/python3 - "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PYTHON'
import sys
from Xlib import X, display

x, y, width, height = (int(value) for value in sys.argv[1:])
root = display.Display().screen().root
data = root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
arrows = [(0x7F, 0xC4, 0xFF), (0xB8, 0xE0, 0x7A)]
count = 0
for i in range(width * height):
    blue, green, red = data[4 * i], data[4 * i + 1], data[4 * i + 2]
    if any(abs(red - r) + abs(green - g) + abs(blue - b) < 80 for r, g, b in arrows):
        count += 1
print(count)
PYTHON
}
# The arrows of an icon of 40 to 48 pixels cover some 200 pixels; the notice without its icon
# shows none of their colours.
shows_icon() { [ "$(icon_pixels)" -gt 100 ]; }
wait_until 30 shows_icon || fail "the notice shows no icon: $(icon_pixels) pixels of its colours"
! grep -q 'Failed to load\|No icon found' "$SANDBOX/dunst.log" ||
    fail "dunst could not load the icon: $(cat "$SANDBOX/dunst.log")"

# How the program ends is for other tests to look at: this one stops it.
kill "$PROGRAM_PID"
await_program_end "the program did not end"
echo "notice icon: ok"
