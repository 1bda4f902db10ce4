#!/usr/bin/env bash
# First launch in an empty home with a favourites file: default settings written, favourites
# read, log folder made, main window shown with the favourites panel, which stores the favourites
# again as it opens; closing the main window ends the program.
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$DATA" "$SANDBOX/source" "$SANDBOX/target"
source_text=$(alias_text "$SANDBOX/source")
target_text=$(alias_text "$SANDBOX/target")
cat >"$DATA/Saves.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Quillonbarrow-Favoris version="1.0.0">
  <sauvegarde nom="Photos &amp; more">
    <source>$source_text</source><sourcename></sourcename><sourcepath></sourcepath>
    <target>$target_text</target><targetname>target</targetname><targetpath>$SANDBOX/target</targetpath>
    <autosyncmode>0</autosyncmode><everyhours>0</everyhours><everyday>0-0</everyday>
  </sauvegarde>
</Quillonbarrow-Favoris>
XML

start_program
wait_until 60 has_window_named Quillonbarrow || { cat "$SANDBOX/program.log"; fail "no main window"; }

# The settings are stored once, after the windows have come up: soon after the main window shows.
settings_stored() { [ -f "$CONFIG/Quillonbarrow" ]; }
wait_until 10 settings_stored || fail "no settings file"
expected=$(printf '0\r0\rFalse\r\rTrue\rTrue\rFalse')
# A window manager may move the window at once, which stores a line for every setting instead.
actual=$(cat "$CONFIG/Quillonbarrow")
if [ "$actual" != "$expected" ]; then
    [ "$(printf '%s' "$actual" | tr -cd '\r' | wc -c)" -eq "$("$QB_SETTINGS_TEXT" | tr -cd '\r' | wc -c)" ] || fail "settings text: $(od -c "$CONFIG/Quillonbarrow")"
fi
# The panel opens by default, lists the favourite and writes the file anew: nothing is lost.
panel_listed() { grep -q 'nom="Photos &amp; more"' "$DATA/Saves.xml"; }
wait_until 10 panel_listed || fail "the favourite is gone: $(cat "$DATA/Saves.xml")"
grep -q "<source>$source_text</source>" "$DATA/Saves.xml" || fail "the source was not kept"
grep -q "<targetpath>$SANDBOX/target</targetpath>" "$DATA/Saves.xml" || fail "the target was not kept"
wait_until 10 has_panel || fail "the favourites panel did not open"
[ -d "$LOGS" ] || fail "no log folder"

window=$(window_named Quillonbarrow)
close_window "$window"
await_program_end "the program did not end when its window closed"
status=$(exit_status)
[ "$status" -eq 0 ] || fail "exit status $status"
echo "startup: ok"
