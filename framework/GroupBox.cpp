/*
 * Wraps a Qt group box as a framework control: captions go straight to the widget's title, and
 * file drops pass through a drop target to the DropObject handler.
 */
#include "framework/GroupBox.h"

#include "framework/ControlWidget.h"
#include "framework/FileDropTarget.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QGroupBox>

namespace fw {

struct GroupBox::Impl {
    QGroupBox* box = nullptr;
    std::unique_ptr<internal::FileDropTarget> drops;
};

GroupBox::GroupBox(Window& window, std::string name)
    : TextControl(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    auto* box = new internal::ControlWidget<QGroupBox>(*this, NativeWidgets::Of(window));
    impl_->box = box;
    impl_->drops = std::make_unique<internal::FileDropTarget>(
        *box, [this](const std::vector<FolderItemPtr>& items) {
            // Looked up at each drop, so the handler may be set or replaced after construction.
            if (DropObject)
                DropObject(items);
        });
    box->Drops = impl_->drops.get();
    NativeWidgets::SetText(*this, box);
}

GroupBox::~GroupBox() {
    // Runs before impl_ is released, so the widget is gone before the drop target it points to.
    delete impl_->box;
}

std::string GroupBox::Caption() const {
    return internal::FromQString(impl_->box->title());
}

void GroupBox::SetCaption(const std::string& caption) {
    impl_->box->setTitle(internal::ToQString(caption));
}

void GroupBox::AcceptFileDrop(const std::string& fileType) {
    impl_->drops->Accept(fileType);
}

} // namespace fw
