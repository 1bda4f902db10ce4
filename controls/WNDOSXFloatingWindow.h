#pragma once

#include "controls/OSXWindow.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <string>

// A dark translucent floating panel without a system title bar: a rounded black body about 73 %
// opaque (opaque dark grey, cut to its rounded shape, on a desktop without a compositing
// manager), a two-tone title strip with the title in white, a frame around each visible edit
// field. The user moves it by dragging its body; it fades out when it closes.
//
// The panel handles the window's Open, MouseDown, Paint and CancelClose itself and raises its
// own events for subclasses afterwards:
//   Event_PanelOpen()                once, at the end of the panel's opening;
//   Event_PanelMouseDown(x, y)       at each press on the body, after the panel took the focus
//                                    and stored the grab point;
//   Event_PanelPaint(g)              at each repaint, after the background, to draw on top.
class WNDOSXFloatingWindow : public OSXWindow {
public:
    explicit WNDOSXFloatingWindow(Frame frame = Frame::Floating);

    // Brings the background up to date and repaints. force rebuilds it even at the same size:
    // for a new title or new edit-field bounds or states.
    virtual void DoRefresh(bool force);

protected:
    // Height of the title strip; 20 from the first build of the background on.
    int headerHeight = 0;
    // The last press on the body, in window coordinates.
    int DownX = 0;
    int DownY = 0;

    virtual void Event_PanelOpen() {}
    virtual void Event_PanelMouseDown(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void Event_PanelPaint(fw::Graphics& g) { (void)g; }

    // The cached background, with its mask; nullptr before opening and while the window has no
    // area.
    const fw::PicturePtr& BackgroundPicture() const { return p; }

    // The title of the strip: white bold small text with a black shadow one pixel below,
    // centred on width and in a strip of stripHeight rows.
    static void DrawStripTitle(fw::Graphics& g, const std::string& title, int width,
                               int stripHeight);

    // Taken by the panel: subclasses use the panel's events above.
    void Event_Open() final;
    bool Event_MouseDown(int x, int y) final;
    void Event_MouseDrag(int x, int y) final;
    void Event_Paint(fw::Graphics& g) final;
    bool Event_CancelClose(bool appQuitting) final;

private:
    void redrawBackground(bool force);
    void drawTitle(fw::Graphics& g);
    void drawFieldFrames(fw::Graphics& g);

    fw::PicturePtr p;
};
