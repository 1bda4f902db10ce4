"""Drops file items on an X window as a file manager does, through the XDND protocol.

Usage: xdnd_drop.py WINDOW X Y PATH...
X and Y are in the window's own coordinates. A PATH that begins with "file:" is dropped as the URL
it is. Exits 0 when the window took the drop, 2 when it refused it, 1 when it did not answer.
"""
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display, protocol

TIMEOUT = 30.0
VERSION = 5


def uri_list(paths):
    # Paths are bytes as the file system holds them; a URI carries each byte percent-encoded.
    lines = []
    for path in paths:
        if path.startswith("file:"):
            lines.append(path)
            continue
        raw = path.encode("utf-8", "surrogateescape")
        lines.append("file://" + urllib.parse.quote_from_bytes(raw, safe="/"))
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def aware_window(screen, window, atom):
    """The window itself or the nearest ancestor that says it takes XDND drops."""
    while window:
        if window.get_full_property(atom, X.AnyPropertyType):
            return window
        tree = window.query_tree()
        if tree.parent == tree.root or not tree.parent:
            return None
        window = tree.parent
    return None


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    screen = display.Display()
    atom = screen.intern_atom
    xdnd_aware = atom("XdndAware")
    selection = atom("XdndSelection")
    uri_type = atom("text/uri-list")
    copy = atom("XdndActionCopy")
    data = uri_list(sys.argv[4:])

    window = screen.create_resource_object("window", int(sys.argv[1]))
    target = aware_window(screen, window, xdnd_aware)
    if target is None:
        sys.exit("the window takes no drops")
    root = screen.screen().root
    # The root's origin in the window's coordinates is minus the window's position.
    origin = window.translate_coords(root, 0, 0)
    root_x, root_y = int(sys.argv[2]) - origin.x, int(sys.argv[3]) - origin.y

    source = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, X.InputOnly)
    source.set_selection_owner(selection, X.CurrentTime)

    def send(kind, values):
        event = protocol.event.ClientMessage(
            window=target, client_type=atom(kind), data=(32, values + [0] * (5 - len(values))))
        target.send_event(event, event_mask=X.NoEventMask)
        # A round trip, not a flush: the server drops what a client that has ended sent it and it
        # has not read yet, and the script may end right after its last message.
        screen.sync()

    def answer(request):
        prop = request.property or request.target
        if request.target in (uri_type, atom("text/plain"), atom("UTF8_STRING")):
            request.requestor.change_property(prop, request.target, 8, data)
        else:
            prop = X.NONE
        notify = protocol.event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection,
            target=request.target, property=prop)
        request.requestor.send_event(notify)
        screen.flush()

    def wait_for(kind):
        wanted = atom(kind)
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            while screen.pending_events():
                event = screen.next_event()
                if event.type == X.SelectionRequest:
                    answer(event)
                elif event.type == X.ClientMessage and event.client_type == wanted:
                    return event.data[1]
            time.sleep(0.01)
        return None

    send("XdndEnter", [source.id, VERSION << 24, uri_type])
    send("XdndPosition", [source.id, 0, (root_x << 16) | root_y, X.CurrentTime, copy])
    status = wait_for("XdndStatus")
    if status is None:
        sys.exit(1)
    if not status[1] & 1:
        send("XdndLeave", [source.id])
        sys.exit(2)
    send("XdndDrop", [source.id, 0, X.CurrentTime])
    finished = wait_for("XdndFinished")
    if finished is None:
        sys.exit(1)
    sys.exit(0 if finished[1] & 1 else 2)


if __name__ == "__main__":
    main()
