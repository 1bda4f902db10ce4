#!/usr/bin/env bash
# The schedule editor's time field shows the time the timer runs at, whatever is typed into it
# through the X server: an hour or a minute beyond the day's range shows as the last one and the
# timer says the same.
source "$(dirname "$0")/lib.sh" "$1"

MUSIC="$SANDBOX/My music"
COPY="$SANDBOX/Music copy"
mkdir -p "$MUSIC" "$COPY" "$CONFIG" "$LOGS"
write_favourites "Music" "$MUSIC" "$COPY"
# Scheduled on Fridays at midnight.
schedule_favourites 2 0 5-0
# The panel open at start at left 600, top 100.
write_settings TypeSync=1 OpenSaveWinOnStartup=True MainWinTop=100 MainWinLeft=100 \
    FavsWinTop=100 FavsWinLeft=600
stand_ins systemctl notify-send
UNITS="$CONFIG/systemd/user"

start_program_with_panel
xdotool mousemove --window "$panel" 100 33 click 1

# The time field's text as it shows, selected whole by a drag across the field and read back
# from the selection; the drag is made again until the selection is a new one. A pause first
# keeps the press from making a double click with the last.
select_time_field() {
    /usr/bin/python3 "$HERE/selection.py" --clear
    sleep 0.6
    xdotool mousemove --window "$panel" 193 404 mousedown 1 mousemove --window "$panel" 217 404 \
        mousemove --window "$panel" 241 404 mouseup 1
    /usr/bin/python3 "$HERE/selection.py" >"$SANDBOX/shown.txt"
}
shown_time() {
    wait_until 30 select_time_field || return 1
    cat "$SANDBOX/shown.txt"
}
timer_time() {
    sed -n 's/^OnCalendar=Fri \*-\*-\* \([0-9][0-9]:[0-9][0-9]\):00$/\1/p' \
        "$UNITS"/com.quillonbarrow.*.timer 2>/dev/null
}
for typed in 2599 0930 2400 1275; do
    sleep 0.6
    xdotool mousemove --window "$panel" 217 404 click 1 key Home shift+End type "$typed"
    shown=$(shown_time) || fail "the time field's text could not be read"
    timer_agrees() { [ "$(timer_time)" = "$shown" ]; }
    wait_until 30 timer_agrees ||
        fail "typed $typed, the field shows $shown, the timer: $(cat "$UNITS"/com.quillonbarrow.*.timer)"
    echo "typed $typed: shown $shown, timer $(timer_time)"
done
# The same time shows again once the favourite is chosen anew, after a restart too.
end_program_with TERM
start_program_with_panel
xdotool mousemove --window "$panel" 100 33 click 1
again=$(shown_time) || fail "the time field's text could not be read after a restart"
[ "$again" = "$(timer_time)" ] || fail "after a restart the field shows $again, the timer $(timer_time)"
end_program_with TERM
echo "schedule time: ok"
