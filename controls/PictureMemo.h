#pragma once

#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <functional>
#include <string>

// The last picture a control composed, kept with the key of all it was made from: a paint in the
// same state lays it over again instead of composing it anew.
class PictureMemo {
public:
    // The picture for the key, made by make() when the key differs from the last one.
    const fw::PicturePtr& For(const std::string& key, const std::function<fw::PicturePtr()>& make);

    // The part of a key that a picture file adds: which file, and how it stands on disk, so that
    // a look made without a missing file, or from an older one, is made again once it changes.
    static std::string FilePart(const fw::FolderItemPtr& file);
    // The part of a key that the picture's size adds.
    static std::string SizePart(int width, int height);

private:
    bool held_ = false;
    std::string key_;
    fw::PicturePtr picture_;
};
