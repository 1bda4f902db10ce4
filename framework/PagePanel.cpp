/*
 * Shows and hides a window's controls by page number. SetPage records a control's page and applies
 * the current page to it at once; SetValue moves to another page, after which ShowCurrentPage
 * walks the window's controls and shows those whose recorded page matches. Controls without a
 * recorded page are left as they are.
 */
#include "framework/PagePanel.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QWidget>

#include <algorithm>

namespace fw {

PagePanel::PagePanel(Window& window, std::string name, int pageCount)
    : Control(window, std::move(name)), pageCount_(std::max(pageCount, 1)) {
    auto* panel = new internal::ControlWidget<QWidget>(*this, NativeWidgets::Of(window));
    // It draws nothing: presses on it fall through to the window's body.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    NativeWidgets::Set(*this, panel);
}

PagePanel::~PagePanel() {
    delete NativeWidgets::Of(*this);
}

void PagePanel::SetPageCount(int pageCount) {
    pageCount_ = std::max(pageCount, 1);
    // With page 4 of 5 current, a new count of 2 moves to page 1 through SetValue, so Change is
    // raised.
    if (value_ >= pageCount_)
        SetValue(pageCount_ - 1);
}

void PagePanel::SetValue(int page) {
    if (page == value_ || page < 0 || page >= pageCount_)
        return;
    value_ = page;
    ShowCurrentPage();
    // Raised last, so that a handler finds the new page already shown.
    if (Change)
        Change();
}

void PagePanel::SetPage(Control& control, int page) {
    pages_[&control] = page;
    control.SetShownByContainer(page == value_);
}

int PagePanel::PageOf(const Control& control) const {
    const auto found = pages_.find(&control);
    return found == pages_.end() ? -1 : found->second;
}

void PagePanel::ShowCurrentPage() {
    // Only the window's live controls are touched; a control that has gone stays forgotten.
    Window& window = ParentWindow();
    for (int i = 0; i < window.ControlCount(); ++i) {
        Control* control = window.ControlAt(i);
        const auto found = pages_.find(control);
        if (found != pages_.end())
            control->SetShownByContainer(found->second == value_);
    }
}

} // namespace fw
