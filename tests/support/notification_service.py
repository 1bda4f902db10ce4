# A freedesktop notification service that writes down every notice it is asked to show.
# Usage: notification_service.py BUS_ADDRESS RECORD_FILE; prints "ready" once it owns its name.
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(sys.argv[1])
record = sys.argv[2]


class Notifications(dbus.service.Object):
    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i",
                         out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        with open(record, "a", encoding="utf-8") as out:
            out.write("app=%s\nreplaces=%d\nicon=%s\nsummary=%s\nbody=%s\nactions=%s\n"
                      % (app, replaces, icon, summary, body, ",".join(actions)))
            for key in sorted(hints):
                out.write("hint %s=%s\n" % (key, hints[key]))
            out.write("timeout=%d\n--\n" % timeout)
        return 1

    @dbus.service.method("org.freedesktop.Notifications", in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method("org.freedesktop.Notifications", in_signature="",
                         out_signature="ssss")
    def GetServerInformation(self):
        return ("recorder", "quillonbarrow-tests", "1.0", "1.2")


name = dbus.service.BusName("org.freedesktop.Notifications", bus)
Notifications(bus, "/org/freedesktop/Notifications")
print("ready", flush=True)
GLib.MainLoop().run()
