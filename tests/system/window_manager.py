"""Asks the window manager for what a pager, a task bar or another program would.

  state WINDOW add|remove NAME...  asks it to add or remove _NET_WM_STATE_NAME for the window
  activate WINDOW                  asks it to give the window the focus, as a task bar does
  close WINDOW                     asks it to close the window, as a task bar does
  other TITLE                      shows a window of another program until the command is ended
"""
import sys

from Xlib import X, display, protocol

screen = display.Display()
root = screen.screen().root


def ask(window, message, values):
    event = protocol.event.ClientMessage(
        window=window, client_type=screen.intern_atom(message),
        data=(32, (values + [0] * 5)[:5]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    # A round trip: the request has reached the server before this program goes.
    screen.sync()


command = sys.argv[1]
if command == "state":
    window = screen.create_resource_object("window", int(sys.argv[2], 0))
    action = {"remove": 0, "add": 1}[sys.argv[3]]
    names = [screen.intern_atom("_NET_WM_STATE_" + name) for name in sys.argv[4:6]]
    ask(window, "_NET_WM_STATE", [action] + names + [0] * (2 - len(names)) + [1])
elif command == "activate":
    window = screen.create_resource_object("window", int(sys.argv[2], 0))
    ask(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])
elif command == "close":
    window = screen.create_resource_object("window", int(sys.argv[2], 0))
    ask(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
elif command == "other":
    window = root.create_window(100, 100, 300, 200, 0, X.CopyFromParent,
                                background_pixel=screen.screen().white_pixel)
    window.set_wm_name(sys.argv[2])
    window.set_wm_class("other", "Other")
    window.map()
    screen.sync()
    print("shown", window.id, flush=True)
    while True:
        screen.next_event()
