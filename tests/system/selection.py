"""Prints the text of the X server's PRIMARY selection, what a middle click would paste: the
text a program shows selected. Exits 1 when nobody holds the selection or its holder does not
answer within 10 seconds. With --clear, the selection is taken from its holder instead, so that
a selection read after it is a new one."""
import select
import sys
import time

from Xlib import X, display
from Xlib.protocol import request

screen = display.Display()
primary = screen.intern_atom("PRIMARY")
if sys.argv[1:] == ["--clear"]:
    request.SetSelectionOwner(display=screen.display, window=X.NONE, selection=primary,
                              time=X.CurrentTime)
    screen.sync()
    sys.exit(0)
window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
into = screen.intern_atom("QB_SELECTION")
window.convert_selection(primary, screen.intern_atom("UTF8_STRING"), into, X.CurrentTime)
screen.flush()
deadline = time.monotonic() + 10
while True:
    while screen.pending_events():
        event = screen.next_event()
        if event.type == X.SelectionNotify:
            if event.property == X.NONE:
                sys.exit(1)
            value = window.get_full_property(into, X.AnyPropertyType)
            sys.stdout.write(value.value.decode() if value else "")
            sys.exit(0)
    left = deadline - time.monotonic()
    if left <= 0:
        sys.exit(1)
    select.select([screen.fileno()], [], [], left)
