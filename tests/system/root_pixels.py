"""The screen of the X display as its root window shows it.

  backdrop RRGGBB  shows a window of that colour over the whole screen, below the windows
                   mapped after it, until the command is ended
  composited       succeeds while a compositing manager runs
  pixel X Y        prints the screen's colour at X, Y as RRGGBB
  shot X Y W H F   writes that part of the screen to the PNG file F
"""
import struct
import sys
import zlib

from Xlib import X, display

screen = display.Display()
root = screen.screen().root


def rows(x, y, width, height):
    data = root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
    for row in range(height):
        line = data[row * width * 4:(row + 1) * width * 4]
        yield bytes(c for i in range(width) for c in (line[4 * i + 2], line[4 * i + 1], line[4 * i]))


def write_png(path, width, height, lines):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + line for line in lines)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))


command = sys.argv[1]
if command == "backdrop":
    geometry = root.get_geometry()
    window = root.create_window(0, 0, geometry.width, geometry.height, 0, X.CopyFromParent,
                                background_pixel=int(sys.argv[2], 16), override_redirect=True)
    window.map()
    screen.sync()
    while True:
        screen.next_event()
elif command == "composited":
    owner = screen.get_selection_owner(screen.intern_atom("_NET_WM_CM_S0"))
    sys.exit(0 if owner != X.NONE else 1)
elif command == "pixel":
    print(next(rows(int(sys.argv[2]), int(sys.argv[3]), 1, 1)).hex())
elif command == "shot":
    x, y, width, height = (int(v) for v in sys.argv[2:6])
    write_png(sys.argv[6], width, height, rows(x, y, width, height))
