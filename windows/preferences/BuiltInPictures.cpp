/*
 * Each accessor keeps its picture in a function-local static, and the shared loader fills it only
 * while it is empty, so a failed load is retried.
 */
#include "windows/preferences/BuiltInPictures.h"

#include "framework/Resources.h"

#include <string>

namespace BuiltInPictures {
namespace {

fw::PicturePtr Loaded(fw::PicturePtr& kept, const std::string& fileName) {
    if (!kept)
        kept = fw::OpenAsPicture(fw::ResourceFile(fileName), 0.0);
    return kept;
}

} // namespace

fw::PicturePtr sync() {
    static fw::PicturePtr kept;
    return Loaded(kept, "sync.png");
}

fw::PicturePtr syncmask() {
    static fw::PicturePtr kept;
    return Loaded(kept, "syncmask.png");
}

} // namespace BuiltInPictures
