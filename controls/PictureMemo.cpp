#include "controls/PictureMemo.h"

#include "framework/FileStamp.h"

const fw::PicturePtr& PictureMemo::For(const std::string& key,
                                       const std::function<fw::PicturePtr()>& make) {
    if (!held_ || key != key_) {
        picture_ = make();
        key_ = key;
        held_ = true;
    }
    return picture_;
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
