#pragma once

#include "framework/FolderItem.h"
#include "framework/TextControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A frame with a caption around other controls; it can take dropped file items.
class GroupBox : public TextControl {
public:
    GroupBox(Window& window, std::string name);
    ~GroupBox() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Dropped file items of these types ("special/folder", "special/volume", ...) are accepted.
    void AcceptFileDrop(const std::string& fileType);
    std::function<void(const std::vector<FolderItemPtr>&)> DropObject;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
