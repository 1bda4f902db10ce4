#pragma once

#include "framework/Control.h"

#include <functional>
#include <map>
#include <string>

namespace fw {

// A set of pages, one shown at a time. A control placed on a page shows only while its page is
// the current one; the panel itself draws nothing.
class PagePanel : public Control {
public:
    PagePanel(Window& window, std::string name, int pageCount = 1);
    ~PagePanel() override;

    int PageCount() const { return pageCount_; }
    void SetPageCount(int pageCount);

    // The current page, 0 first.
    int Value() const { return value_; }
    // Raises Change when the page changes.
    void SetValue(int page);

    void SetPage(Control& control, int page);
    // The page of a control; -1 when it lies on none.
    int PageOf(const Control& control) const;

    std::function<void()> Change;

private:
    void ShowCurrentPage();

    int pageCount_;
    int value_ = 0;
    std::map<const Control*, int> pages_;
};

} // namespace fw
