#!/usr/bin/env bash
# The favourites panel over a coloured backdrop, with a compositing manager when $2 is
# "composited": its rounded corners show the backdrop either way; its body blends with the
# backdrop when a compositor runs, and is an opaque dark grey of its own when none does.
source "$(dirname "$0")/lib.sh" "$1"
LOOK=$2

mkdir -p "$CONFIG" "$SANDBOX/A" "$SANDBOX/B"
write_favourites "Photos" "$SANDBOX/A" "$SANDBOX/B"
# The panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600

pixels() { /usr/bin/python3 "$HERE/root_pixels.py" "$@"; }
BACKDROP=2060c0
pixels backdrop $BACKDROP &
HELPER_PIDS+=($!)
shows_backdrop() { [ "$(pixels pixel 5 5)" = $BACKDROP ]; }
wait_until 20 shows_backdrop || fail "no backdrop"
if [ "$LOOK" = composited ]; then
    xcompmgr &
    HELPER_PIDS+=($!)
    wait_until 20 pixels composited || fail "xcompmgr did not start"
fi

start_program
wait_until 60 has_panel || { cat "$SANDBOX/program.log"; fail "the panel did not open"; }
eval "$(xdotool getwindowgeometry --shell "$(panel_window)")"
# Left of the bottom bar, below the editor: the body alone.
BODY_X=$((X + 5))
BODY_Y=$((Y + 430))
# Each channel within 6 of the colour.
near() {
    local got=$1 want=$2 i
    for i in 0 2 4; do
        local d=$((16#${got:$i:2} - 16#${want:$i:2}))
        [ ${d#-} -le 6 ] || return 1
    done
}
if [ "$LOOK" = composited ]; then
    # Black at 73 % over the backdrop.
    BODY=091a33
else
    BODY=262626
fi
body_drawn() { near "$(pixels pixel $BODY_X $BODY_Y)" $BODY; }
wait_until 30 body_drawn || fail "the body is $(pixels pixel $BODY_X $BODY_Y), not $BODY"
for corner in "$X $Y" "$((X + WIDTH - 1)) $Y" "$X $((Y + HEIGHT - 1))" "$((X + WIDTH - 1)) $((Y + HEIGHT - 1))"; do
    # shellcheck disable=SC2086
    [ "$(pixels pixel $corner)" = $BACKDROP ] || fail "the corner at $corner is $(pixels pixel $corner)"
done
mkdir -p "$SCREENSHOTS"
pixels shot "$((X - 10))" "$((Y - 10))" "$((WIDTH + 20))" "$((HEIGHT + 20))" "$SCREENSHOTS/panel-$LOOK.png"
echo "panel look ($LOOK): ok"
