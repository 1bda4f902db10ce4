/*
 * Shows tool items as the actions of a QToolBar and keeps the two in step. An item's setters call
 * Changed, which has the owning toolbar's Show copy the item's state to its action. A click takes
 * the other way, through Clicked, which pushes a toggle button and then raises Action. Items are
 * shared with the program and point back to their toolbar, a link that Append makes and the
 * destructor clears.
 */
#include "framework/Toolbar.h"

#include "framework/ControlWidget.h"
#include "framework/GraphicsInternals.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace fw {
namespace {

constexpr int kIconSize = 32;

bool IsToggle(const ToolItem& item) {
    const auto* button = dynamic_cast<const ToolButton*>(&item);
    return button && button->GetStyle() == ToolButton::Style::ToggleButton;
}

// A caption is shown as it stands: the toolkit would take "&" for a mnemonic.
QString Displayed(const std::string& caption) {
    return internal::ToQString(caption).replace('&', QStringLiteral("&&"));
}

// The height of a toolbar like this one holding a captioned icon: a toolbar keeps that room
// whatever its items show.
int CaptionedIconRowHeight(const QToolBar& like) {
    QToolBar probe;
    probe.setFont(like.font());
    probe.setIconSize(like.iconSize());
    probe.setToolButtonStyle(like.toolButtonStyle());
    QPixmap icon(like.iconSize());
    icon.fill(Qt::transparent);
    probe.addAction(QIcon(icon), QStringLiteral("Xg"));
    return probe.sizeHint().height();
}

// The toolkit lays a toolbar out when its event comes; the program sees and draws the items at
// once.
void LayOutNow(QToolBar& bar) {
    if (QLayout* layout = bar.layout())
        layout->activate();
}

} // namespace

ToolItem::~ToolItem() = default;

// An item without a toolbar just keeps its new state, which Append shows later.
void ToolItem::Changed() {
    if (owner_)
        owner_->Show(*this);
}

void ToolButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void ToolButton::SetIcon(const PicturePtr& icon) {
    icon_ = icon;
    Changed();
}

void ToolButton::SetStyle(Style style) {
    style_ = style;
    Changed();
}

void ToolButton::SetPushed(bool pushed) {
    pushed_ = pushed;
    Changed();
}

struct Toolbar::Impl {
    struct Shown {
        ToolItemPtr item;
        QAction* action;
    };
    QToolBar* bar = nullptr;
    // Items are only added, at the end, so an index stays good for the toolbar's life.
    std::vector<Shown> items;
};

Toolbar::Toolbar(Window& window, std::string name)
    : Control(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    auto* bar = new internal::ControlWidget<QToolBar>(*this, NativeWidgets::Of(window));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kIconSize, kIconSize));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    impl_->bar = bar;
    LockRight = true;
    NativeWidgets::Set(*this, bar);
    Fit();
}

Toolbar::~Toolbar() {
    // Items may outlive the toolbar; with the link left in place, a later setter would call Show
    // on a destroyed object.
    for (Impl::Shown& shown : impl_->items)
        shown.item->owner_ = nullptr;
    delete impl_->bar;
}

void Toolbar::Append(const ToolItemPtr& item) {
    // This also refuses an item that this toolbar already shows, so an item never has two actions.
    if (!item || item->owner_)
        return;
    auto* action = new QAction(impl_->bar);
    // The click handler holds an index because a later push_back may move the entries in memory.
    const std::size_t index = impl_->items.size();
    QObject::connect(action, &QAction::triggered, impl_->bar, [this, index] {
        // The handler may drop its own references to the item.
        const ToolItemPtr clicked = impl_->items[index].item;
        Clicked(clicked);
    });
    // Show finds the action by searching items, so the entry has to be there before Show is
    // called.
    impl_->items.push_back({item, action});
    item->owner_ = this;
    impl_->bar->addAction(action);
    Show(*item);
    Fit();
}

int Toolbar::Count() const {
    return static_cast<int>(impl_->items.size());
}

ToolItem* Toolbar::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return impl_->items[static_cast<std::size_t>(index)].item.get();
}

Toolbar::Bounds Toolbar::ItemBounds(const ToolItem& item) const {
    const auto shown =
        std::find_if(impl_->items.begin(), impl_->items.end(),
                     [&item](const Impl::Shown& s) { return s.item.get() == &item; });
    if (shown == impl_->items.end())
        return {};
    LayOutNow(*impl_->bar);
    const QWidget* button = impl_->bar->widgetForAction(shown->action);
    // isVisibleTo asks whether the button would show if the bar did, so the bounds are available
    // while the window is still hidden. A button that the bar itself hides gives zeros.
    if (!button || !button->isVisibleTo(impl_->bar))
        return {};
    const QRect r = button->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void Toolbar::Show(const ToolItem& item) {
    const auto shown =
        std::find_if(impl_->items.begin(), impl_->items.end(),
                     [&item](const Impl::Shown& s) { return s.item.get() == &item; });
    if (shown == impl_->items.end())
        return;
    QAction& action = *shown->action;
    if (const auto* button = dynamic_cast<const ToolButton*>(&item)) {
        action.setText(Displayed(button->Caption()));
        // Tool buttons take their label from the icon text, so the escaped caption goes there as
        // well.
        action.setIconText(Displayed(button->Caption()));
        action.setIcon(button->Icon()
                           ? QIcon(QPixmap::fromImage(internal::ToImage(*button->Icon())))
                           : QIcon());
        const bool toggle = IsToggle(*button);
        // The action is made checkable first, as a check mark has no effect without it. setChecked
        // doesn't emit triggered, so a state set by the program doesn't come back as a click.
        action.setCheckable(toggle);
        action.setChecked(toggle && button->Pushed());
        // With A pushed, pushing B releases A through SetPushed(false), which calls Show again for
        // A. A is no longer pushed by then, so the recursion stops there.
        if (toggle && button->Pushed())
            ReleaseAllBut(*button);
    }
    LayOutNow(*impl_->bar);
}

void Toolbar::ReleaseAllBut(const ToolButton& pushed) {
    for (Impl::Shown& shown : impl_->items) {
        auto* button = dynamic_cast<ToolButton*>(shown.item.get());
        if (button && button != &pushed && IsToggle(*button) && button->Pushed())
            button->SetPushed(false);
    }
}

void Toolbar::Clicked(const ToolItemPtr& item) {
    // Qt flips a checkable action at every click, so clicking the pushed button has just unchecked
    // it. SetPushed(true) checks it again by way of Show, and one click can't leave the set
    // without a choice.
    if (IsToggle(*item))
        static_cast<ToolButton&>(*item).SetPushed(true);
    if (Action)
        Action(*item);
}

void Toolbar::Fit() {
    // The larger of the two heights, so that a bar that is empty or shows captions alone still
    // takes the room of a captioned icon.
    const int height =
        std::max(impl_->bar->sizeHint().height(), CaptionedIconRowHeight(*impl_->bar));
    ParentWindow().SetToolbarHeight(height);
    // The top lies above the content's origin: a height of 60 puts the bar from -60 to 0, the
    // content's top edge.
    SetBounds(0, -height, ParentWindow().Width(), height);
}

} // namespace fw
