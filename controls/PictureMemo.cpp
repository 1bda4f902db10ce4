/*
 * Keeps one composed picture and builds the text keys that decide when it must be composed again.
 */
#include "controls/PictureMemo.h"

#include "framework/FileStamp.h"

const fw::PicturePtr& PictureMemo::For(const std::string& key,
                                       const std::function<fw::PicturePtr()>& make) {
    if (!held_ || key != key_) {
        // The key is stored only after make() returns, so an exception leaves the old pair intact.
        // A null result is kept too and not retried until the key changes.
        picture_ = make();
        key_ = key;
        held_ = true;
    }
    return picture_;
}

// Built piece by piece: GCC 12 at -O3 takes a sum of temporaries for an overlapping copy.
std::string PictureMemo::SizePart(int width, int height) {
    std::string part = "|";
    // The x keeps 12 by 3 apart from 1 by 23.
    part += std::to_string(width);
    part += 'x';
    part += std::to_string(height);
    return part;
}

std::string PictureMemo::FilePart(const fw::FolderItemPtr& file) {
    if (!file)
        return "|none";
    const fw::FileStamp stamp = fw::FileStamp::Of(file->Path());
    return "|" + file->Path() + ":" + std::to_string(static_cast<int>(stamp.kind)) + ":" +
           std::to_string(stamp.device) + ":" + std::to_string(stamp.inode) + ":" +
           std::to_string(stamp.size) + ":" + std::to_string(stamp.modifiedNs) + ":" +
           std::to_string(stamp.changedNs);
}
