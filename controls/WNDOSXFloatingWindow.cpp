#include "controls/WNDOSXFloatingWindow.h"

#include "framework/Control.h"
#include "framework/EditField.h"
#include "framework/StaticText.h"
#include "framework/Text.h"

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kCornerOval = 20;
constexpr fw::Color kWindowBack = fw::RGB(38, 38, 38);
// Grey 68 in the mask: about 73 % opaque.
constexpr fw::Color kBodyOpacity = fw::RGB(68, 68, 68);
constexpr fw::Color kStripTop = fw::Color::FromHex(0x535353);
constexpr fw::Color kStripBottom = fw::Color::FromHex(0x424242);
constexpr fw::Color kFieldFrame = fw::Color::FromHex(0xDDDDDD);
constexpr fw::Color kDisabledFieldFrame = fw::RGB(128, 128, 128);
constexpr fw::Color kLabelText = fw::Color::FromHex(0xFFFFFF);
constexpr fw::Color kFieldText = fw::Color::FromHex(0xEFEFEF);
constexpr fw::Color kFieldBack = fw::Color::FromHex(0x2B2B2B);
constexpr double kFadeSeconds = 0.3;

} // namespace

WNDOSXFloatingWindow::WNDOSXFloatingWindow(Frame frame) : OSXWindow(frame) {}

void WNDOSXFloatingWindow::Event_Open() {
    SetHideTitleBar(true);
    BackColor = kWindowBack;
    HasBackColor = true;

    const int count = ControlCount();
    for (int i = 0; i < count; ++i) {
        fw::Control* control = ControlAt(i);
        if (auto* label = dynamic_cast<fw::StaticText*>(control)) {
            label->SetTextColor(kLabelText);
            // These settings are made before Event_PanelOpen, so a subclass can still override
            // them for single controls there.
            label->SetBold(false);
        } else if (auto* field = dynamic_cast<fw::EditField*>(control)) {
            field->SetTextColor(kFieldText);
            field->SetBackColor(kFieldBack);
            field->SetUseFocusRing(false);
        }
    }

    DoRefresh(false);
    Event_PanelOpen();
}

void WNDOSXFloatingWindow::DoRefresh(bool force) {
    redrawBackground(force);
    Refresh(true);
    InvalidateShadow();
}

void WNDOSXFloatingWindow::redrawBackground(bool force) {
    const int W = Width();
    const int H = Height();
    // Compositing is asked about only past this point, so a change of it takes effect at the next
    // rebuild.
    if (p && p->Width() == W && p->Height() == H && !force)
        return;

    headerHeight = kHeaderHeight;
    // Translucency needs a compositing manager to blend the body with what lies behind it;
    // without one the body is opaque, and the window's shape cuts its rounded corners.
    const bool translucent = fw::CompositingActive();
    SetTranslucent(translucent);
    // A window without area has nothing to draw.
    p = fw::NewPicture(W, H, 32);
    if (!p) {
        SetShape(nullptr);
        return;
    }
    fw::Graphics& G = p->Graphics();
    fw::Graphics& M = p->Mask(true)->Graphics();

    M.ForeColor = fw::RGB(255, 255, 255);
    M.ClearRect(0, 0, W, H);
    // Colours and mask get the same rounded shape; outside it the mask is not filled, which keeps
    // the corners clear.
    M.ForeColor = translucent ? kBodyOpacity : fw::RGB(0, 0, 0);
    G.ForeColor = translucent ? fw::RGB(0, 0, 0) : kWindowBack;
    G.FillRoundRect(0, 0, W, H, kCornerOval, kCornerOval);
    M.FillRoundRect(0, 0, W, H, kCornerOval, kCornerOval);

    // The strip, title and frames go into the colours only: they share the body's opacity.
    G.ForeColor = kStripTop;
    G.FillRoundRect(0, 0, W, headerHeight, kCornerOval, kCornerOval);
    G.ForeColor = kStripBottom;
    // Covers the lower half of the strip, rows 10 to 19, and with it the rounded lower corners of
    // the shape above, so only the top corners stay round.
    G.FillRect(0, headerHeight / 2, W, headerHeight / 2);

    drawTitle(G);
    drawFieldFrames(G);
    SetShape(translucent ? nullptr : p->Mask(true));
}

void WNDOSXFloatingWindow::drawTitle(fw::Graphics& g) {
    DrawStripTitle(g, Title(), Width(), headerHeight);
}

void WNDOSXFloatingWindow::DrawStripTitle(fw::Graphics& g, const std::string& title, int width,
                                          int stripHeight) {
    // No text to draw: the fonts are not even looked up.
    if (title.empty())
        return;
    g.TextSize = 0;
    g.TextFont = "smallSystem";
    g.Bold = true;
    const int x = static_cast<int>(fw::ToInteger(width - g.StringWidth(title))) / 2;
    const int y = (stripHeight - g.TextHeight()) / 2 + g.TextAscent();
    g.ForeColor = fw::RGB(0, 0, 0);
    g.DrawString(title, x, y + 1, 0, false);
    g.ForeColor = fw::RGB(255, 255, 255);
    g.DrawString(title, x, y, 0, false);
}

void WNDOSXFloatingWindow::drawFieldFrames(fw::Graphics& g) {
    const int count = ControlCount();
    for (int i = 0; i < count; ++i) {
        auto* field = dynamic_cast<fw::EditField*>(ControlAt(i));
        if (!field)
            continue;
        g.ForeColor = field->Enabled() ? kFieldFrame : kDisabledFieldFrame;
        if (!field->Visible())
            continue;
        const int L = field->Left();
        const int T = field->Top();
        const int R = L + field->Width();
        const int B = T + field->Height();
        // The frame lies one pixel outside the field: a field at 10, 30 of 100 by 20 gets lines at
        // x 9 and 110 and at y 29 and 50.
        g.DrawLine(L - 1, T - 1, R, T - 1);
        g.DrawLine(R, T - 1, R, B);
        g.DrawLine(L - 1, B, R, B);
        g.DrawLine(L - 1, T - 1, L - 1, B);
    }
}

void WNDOSXFloatingWindow::Event_Paint(fw::Graphics& g) {
    redrawBackground(false);
    // The background is translucent, so earlier pixels would show through it if they were not
    // cleared first.
    g.ClearRect(0, 0, Width(), Height());
    if (p)
        g.DrawPicture(p, 0, 0);
    Event_PanelPaint(g);
}

bool WNDOSXFloatingWindow::Event_MouseDown(int x, int y) {
    SetFocus();
    DownX = x;
    DownY = y;
    Event_PanelMouseDown(x, y);
    return true;
}

void WNDOSXFloatingWindow::Event_MouseDrag(int x, int y) {
    // x is relative to the window, which follows the pointer: pressed at 50 and dragged to 58, the
    // window moves by 8 and the pointer is over 50 again. DownX therefore stays unchanged during
    // the drag.
    const int newLeft = Left() + (x - DownX);
    const int newTop = Top() + (y - DownY);
    if (newLeft != Left())
        SetLeft(newLeft);
    if (newTop != Top()) {
        // Never under the menu bar; free in every other direction.
        const int availableTop = fw::Screen(0).AvailableTop;
        SetTop(newTop < availableTop ? availableTop : newTop);
    }
}

bool WNDOSXFloatingWindow::Event_CancelClose(bool appQuitting) {
    // The fade returns once the panel is hidden; the close then goes on. The framework keeps
    // a second close asked for meanwhile from coming back here.
    if (!appQuitting)
        fw::Effects().FadeOut(*this, kFadeSeconds);
    return false;
}
