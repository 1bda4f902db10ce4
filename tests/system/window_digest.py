"""Prints a digest of an X window's pixels, leaving out its bottom rows (argument 2)."""
import hashlib
import sys

from Xlib import X, display

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
left_out = int(sys.argv[2]) if len(sys.argv) > 2 else 0
geometry = window.get_geometry()
height = geometry.height - left_out
if height <= 0:
    sys.exit("the window is too small")
image = window.get_image(0, 0, geometry.width, height, X.ZPixmap, 0xFFFFFFFF)
print(hashlib.sha1(image.data).hexdigest())
