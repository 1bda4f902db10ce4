/*
 * Copies a picture into a new 32-bit one of the same size and draws the mask into the copy's own
 * mask.
 */
#include "core/StandartMethods.h"

#include "framework/Graphics.h"

namespace StandartMethods {

fw::PicturePtr MaskIt(const fw::PicturePtr& picture, const fw::PicturePtr& mask) {
    if (!picture)
        return nullptr;
    fw::PicturePtr masked = fw::NewPicture(picture->Width(), picture->Height(), 32);
    masked->Graphics().DrawPicture(picture, 0, 0);
    masked->Mask(true)->Graphics().DrawPicture(mask, 0, 0);
    return masked;
}

} // namespace StandartMethods
