#pragma once

#include "controls/PushCanvas.h"
#include "framework/FolderItem.h"

#include <string>

// The desktop icon of an item as a clickable picture, scaled to the control: darkened while
// pressed, washed out while disabled, and "unk.png" of the Resources folder when no item is set
// or the item has no icon.
class FolderIcone : public PushCanvas {
public:
    FolderIcone(fw::Window& window, std::string name);

    // Shows after the next repaint.
    fw::FolderItemPtr RelatedFile;

protected:
    void Event_Paint(fw::Graphics& g) override;
    // Unlike the other buttons, the edges count as inside.
    void Event_MouseDrag(int x, int y) override;
};
