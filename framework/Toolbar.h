#pragma once

#include "framework/Control.h"
#include "framework/Picture.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class Toolbar;

// An item of a window's toolbar, known to the program by its name.
class ToolItem {
public:
    virtual ~ToolItem();
    ToolItem(const ToolItem&) = delete;
    ToolItem& operator=(const ToolItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // The toolbar that shows the item; nullptr before it is appended.
    Toolbar* Owner() const { return owner_; }

protected:
    ToolItem() = default;
    // The toolbar shows the item's present state.
    void Changed();

private:
    friend class Toolbar;
    std::string name_;
    Toolbar* owner_ = nullptr;
};

// A button of a toolbar: a caption below an icon. A toggle button holds a pushed state.
class ToolButton : public ToolItem {
public:
    enum class Style { PushButton = 0, ToggleButton = 2 };

    ToolButton() = default;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(const PicturePtr& icon);
    Style GetStyle() const { return style_; }
    void SetStyle(Style style);
    // A toggle button only. The toggle buttons of a toolbar are one set of choices: pushing one
    // releases the others. Setting it raises no Action.
    bool Pushed() const { return pushed_; }
    void SetPushed(bool pushed);

private:
    std::string caption_;
    PicturePtr icon_;
    Style style_ = Style::PushButton;
    bool pushed_ = false;
};

using ToolItemPtr = std::shared_ptr<ToolItem>;
using ToolButtonPtr = std::shared_ptr<ToolButton>;

// A window's toolbar: a row of items between the window's menu bar and its content, across the
// window's whole width; the content keeps its size below it. A window has at most one, for its
// whole life. The toolbar places itself: its bounds are the content's, just above its top edge.
class Toolbar : public Control {
public:
    Toolbar(Window& window, std::string name);
    ~Toolbar() override;

    // Adds the item at the end of the toolbar and keeps it. An item shows in one toolbar only:
    // one that another toolbar shows is left there.
    void Append(const ToolItemPtr& item);
    int Count() const;
    ToolItem* Item(int index) const; // nullptr out of range

    // Where the item shows, in the toolbar's coordinates (for tests and screenshots); all zero
    // for an item that the toolbar does not show.
    struct Bounds {
        int Left = 0, Top = 0, Width = 0, Height = 0;
    };
    Bounds ItemBounds(const ToolItem& item) const;

    // A click on an item; a toggle button is pushed by then.
    std::function<void(ToolItem& item)> Action;

private:
    friend class ToolItem;
    friend class ToolButton;
    void Show(const ToolItem& item);
    // The toggle buttons other than the one pushed are released.
    void ReleaseAllBut(const ToolButton& pushed);
    void Clicked(const ToolItemPtr& item);
    // The room the toolbar takes follows its items.
    void Fit();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
