"""Prints the text of the X server's PRIMARY selection, what a middle click would paste: the
text a program shows selected. Exits 1 when nobody holds the selection or its holder does not
answer within 10 seconds."""
import select
import sys
import time

from Xlib import X, display

screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
target = screen.intern_atom("UTF8_STRING")
into = screen.intern_atom("QB_SELECTION")
window.convert_selection(screen.intern_atom("PRIMARY"), target, into, X.CurrentTime)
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
