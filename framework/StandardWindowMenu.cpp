/*
 * Supplies the texts of a Window menu and carries out its commands on the program's windows
 * through their Qt widgets. ProcessCommand handles "bfrt" for all windows at once; the other
 * commands go to the front document window and only after the matching Can... checks pass. Zooming
 * toggles between maximized and normal, and the way back uses bounds that SetUserState stored
 * earlier in a map shared by all windows.
 */
#include "framework/StandardWindowMenu.h"

#include "framework/Localization.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"
#include "framework/WindowList.h"

#include <QRect>
#include <QWidget>

#include <map>

namespace fw::StandardWindowMenu {
namespace {

struct Texts {
    const char* language;
    const char* title;
    const char* minimize;
    const char* zoom;
    const char* bringAllToFront;
};

// The window system's texts, as a desktop shows them in the user's language.
const Texts kTexts[] = {
    {"en", "Window", "Minimize", "Zoom", "Bring All to Front"},
    {"fr", "Fenêtre", "Réduire", "Agrandir", "Tout ramener au premier plan"},
};

const Texts& UserTexts() {
    const std::string language = Localization::LanguageFromEnvironment();
    for (const Texts& texts : kTexts)
        if (language == texts.language)
            return texts;
    // Any other language gets the first row, so English has to stay first in kTexts.
    return kTexts[0];
}

// Per window, by handle: the bounds a zoom back returns to.
std::map<long, QRect>& UserStates() {
    static std::map<long, QRect> states;
    return states;
}

// A toggle: the first zoom maximizes and leaves the stored bounds alone, the next one restores.
// The window must leave the maximized state before its bounds are set. Without an entry for its
// handle it keeps the normal geometry that Qt remembers.
void Zoom(Window& window) {
    QWidget& widget = *NativeWidgets::Of(window);
    if (!widget.isMaximized()) {
        widget.showMaximized();
        return;
    }
    widget.showNormal();
    const auto state = UserStates().find(window.Handle());
    if (state != UserStates().end())
        window.SetBounds(state->second.left(), state->second.top(), state->second.width(),
                         state->second.height());
}

// Back to front, so that the windows keep their order among themselves.
void BringAllToFront() {
    // Gathered before any window is raised, so that the walk by index does not depend on what
    // raising does to the window order. With A at index 0, then B and C, the vector holds C, B, A:
    // A is raised last, ends on top and is the one activated.
    std::vector<Window*> windows;
    for (int i = WindowCount() - 1; i >= 0; --i) {
        Window* window = WindowAt(i);
        if (window->GetFrame() != Window::Frame::Floating && window->Visible() &&
            !window->Minimized())
            windows.push_back(window);
    }
    for (Window* window : windows) {
        NativeWidgets::Of(*window)->raise();
        internal::BringToFront(*window);
    }
    if (!windows.empty())
        NativeWidgets::Of(*windows.back())->activateWindow();
    internal::UpdateActivation();
}

// Equal limits mean a fixed size: 400 and 400 give false, 400 and 800 give true.
bool Resizable(int minimum, int maximum) {
    return minimum < maximum;
}

} // namespace

std::string Title() {
    return UserTexts().title;
}

std::string CommandText(const std::string& commandID) {
    const Texts& texts = UserTexts();
    if (commandID == "mini")
        return texts.minimize;
    if (commandID == "zoom")
        return texts.zoom;
    if (commandID == "bfrt")
        return texts.bringAllToFront;
    return "";
}

void ProcessCommand(const std::string& commandID) {
    if (commandID == "bfrt") {
        BringAllToFront();
        return;
    }
    Window* front = FrontNonFloatingWindow();
    if (!front)
        return;
    // Zooming changes both dimensions at once, so a window fixed in either one is left as it is.
    if (commandID == "mini" && CanMinimize(*front))
        front->Minimize();
    else if (commandID == "zoom" && CanZoomHorizontally(*front) && CanZoomVertically(*front))
        Zoom(*front);
}

Window* FrontNonFloatingWindow() {
    return internal::FrontDocument();
}

bool CanMinimize(const Window& window) {
    return window.GetFrame() == Window::Frame::Document && window.MinimizeButton();
}

bool CanZoomHorizontally(const Window& window) {
    const QWidget& widget = *NativeWidgets::Of(window);
    return window.GetFrame() == Window::Frame::Document && window.MaximizeButton() &&
           Resizable(widget.minimumWidth(), widget.maximumWidth());
}

bool CanZoomVertically(const Window& window) {
    const QWidget& widget = *NativeWidgets::Of(window);
    return window.GetFrame() == Window::Frame::Document && window.MaximizeButton() &&
           Resizable(widget.minimumHeight(), widget.maximumHeight());
}

bool IsZoomed(const Window& window) {
    return NativeWidgets::Of(window)->isMaximized();
}

void SetUserState(Window& window, int top, int left, int bottom, int right) {
    // right and bottom lie just outside the window, while QRect's corner points lie inside, hence
    // the - 1. Left 10 and right 110 store 109 as the right edge, and width() gives back 100.
    UserStates()[window.Handle()] = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace fw::StandardWindowMenu
