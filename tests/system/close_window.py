"""Sends WM_DELETE_WINDOW to an X window, as a window manager's close button does.

With --when-changed it says "ready" once it has the window's look, then sends the close as soon
as the window's size or pixels change: a close in the first moments of an effect."""
import hashlib
import sys
import time

from Xlib import X, display, protocol


def look(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    return geometry.width, geometry.height, hashlib.sha1(image.data).digest()


screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
if "--when-changed" in sys.argv[2:]:
    before = look(window)
    print("ready", flush=True)
    deadline = time.monotonic() + 30
    while look(window) == before:
        if time.monotonic() > deadline:
            sys.exit("the window did not change")
        time.sleep(0.002)
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
# A round trip: the server has carried out the send before this client goes. A busy server can
# drop the last requests of a client that has already gone.
screen.sync()
screen.close()
