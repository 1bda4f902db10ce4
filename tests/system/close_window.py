"""Sends WM_DELETE_WINDOW to an X window, as a window manager's close button does.

With --on-line it connects first, says "ready", and sends once it reads a line: a close that
follows input another client has just sent (a click, say) within a moment, and reaches the
program after it."""
import sys

from Xlib import X, display, protocol

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
if "--on-line" in sys.argv[2:]:
    print("ready", flush=True)
    sys.stdin.readline()
window.send_event(event, event_mask=X.NoEventMask)
# A round trip: the server has carried out the send before this client goes. A busy server can
# drop the last requests of a client that has already gone.
screen.sync()
screen.close()
