#pragma once

#include "framework/Picture.h"

// Pictures that the program carries with it, each loaded on first use and kept for the program's
// life; nullptr while it cannot be read.
namespace BuiltInPictures {

// The synchronisation icon.
fw::PicturePtr sync();
// Its mask: a grey picture, black where the icon is opaque.
fw::PicturePtr syncmask();

} // namespace BuiltInPictures
