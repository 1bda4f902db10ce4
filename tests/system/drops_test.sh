#!/usr/bin/env bash
# Folders dropped through the X server (XDND, as a file manager drops them) on each side of the
# main window, on its icon, its name, its buttons and its bare margin: the side takes the folder
# wherever it lands, which a run from the dropped source to the dropped target shows. Files, and
# URLs of other hosts, are refused.
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$CONFIG"
# One-way runs, no notice, no start-up favourite, the window at 100, 100.
write_settings TypeSync=1 MainWinTop=100 MainWinLeft=100

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }
window=$(window_named Quillonbarrow)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window's content lies below its menu bar.
top=$((HEIGHT - 277))

drop() { /usr/bin/python3 "$HERE/xdnd_drop.py" "$window" "$1" $((top + $2)) "$3"; }

# Points of the source side, in the content's coordinates; the target side lies 111 lower.
places=("icon 60 70" "name 200 50" "Reveal 140 88" "Choose 230 88" "margin 330 100")
runs=0
for place in "${places[@]}"; do
    read -r name x y <<<"$place"
    source_folder="$SANDBOX/from $name"
    target_folder="$SANDBOX/to $name"
    mkdir -p "$source_folder" "$target_folder"
    printf '%s' "$name" >"$source_folder/dropped-on-$name.txt"

    drop "$x" "$y" "$source_folder" || fail "the source side refused a drop on its $name"
    drop "$x" $((y + 111)) "$target_folder" || fail "the target side refused a drop on its $name"
    # The launch button runs from the side's dropped source into its dropped target.
    click_launch "$window"
    runs=$((runs + 1))
    wait_until 60 runs_ended "$runs" || { cat "$SANDBOX/program.log"; fail "no run after drops on the $name"; }
    [ "$(cat "$target_folder/dropped-on-$name.txt" 2>/dev/null)" = "$name" ] ||
        fail "the run after drops on the $name did not go from its source to its target"
done

# Any name the file system takes: a line feed and bytes that are no UTF-8.
odd_source="$SANDBOX/"$'two\nlines \xe9\xff'
odd_target="$SANDBOX/"$'target \xff'
mkdir -p "$odd_source" "$odd_target"
printf 'odd' >"$odd_source/odd.txt"
drop 60 70 "$odd_source" || fail "the source side refused a folder of an odd name"
drop 60 181 "$odd_target" || fail "the target side refused a folder of an odd name"
click_launch "$window"
wait_until 60 runs_ended $((runs + 1)) || fail "no run between the folders of odd names"
[ "$(cat "$odd_target/odd.txt" 2>/dev/null)" = "odd" ] ||
    fail "the run did not go between the folders of odd names"

# A file is no folder: both sides refuse it.
printf 'x' >"$SANDBOX/file.txt"
status=0
drop 60 70 "$SANDBOX/file.txt" || status=$?
[ "$status" = 2 ] || fail "a dropped file was not refused ($status)"

# A URL names a folder of this machine only without a host or with one of this machine's names:
# another host's path is refused, even where this machine has a folder of that path.
host_source=$SANDBOX/from-host
host_target=$SANDBOX/to-host
decoy=$SANDBOX/other-host-folder
mkdir -p "$host_source" "$host_target" "$decoy"
printf 'host' >"$host_source/host.txt"
drop 60 70 "file://localhost$host_source" || fail "the source side refused a localhost URL"
drop 60 181 "file://$(hostname)$host_target" || fail "the target side refused this machine's name"
for url in "file://otherhost$decoy" "file://otherhost.example.org$decoy"; do
    status=0
    drop 60 181 "$url" || status=$?
    [ "$status" = 2 ] || fail "a URL of another host was not refused: $url ($status)"
done
click_launch "$window"
wait_until 60 runs_ended $((runs + 2)) || fail "no run between the folders dropped as URLs"
[ "$(cat "$host_target/host.txt" 2>/dev/null)" = "host" ] ||
    fail "the run did not go to the folder of this machine's URL"
[ -z "$(ls -A "$decoy")" ] || fail "the run went to the folder of another host's URL"

close_window "$window"
await_program_end "the program did not end"
echo "drops: ok"
