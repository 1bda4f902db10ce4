"""Prints the ids of the X root's visible children from bottom to top of the stacking order."""
from Xlib import X, display

screen = display.Display().screen()
for child in screen.root.query_tree().children:
    if child.get_attributes().map_state == X.IsViewable:
        print(child.id)
