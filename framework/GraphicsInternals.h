#pragma once

// Glue between the framework's pictures and Qt; framework files only.

#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <memory>
#include <string>

namespace fw::internal {

// A drawing context on an image that outlives it. ClearRect clears to transparent when
// clearsToTransparent, else to white. The image is RGB32 (kept opaque), ARGB32 or
// ARGB32_Premultiplied; another format is converted in place. Translucent pixels keep their exact
// colours only in ARGB32: premultiplied storage rounds them.
std::unique_ptr<Graphics> GraphicsOn(QImage* image, bool clearsToTransparent);

// The picture as a premultiplied ARGB image, its mask as alpha.
QImage ToImage(const Picture& picture);
// The pixels of a mask that are darker than middle grey: its opaque part.
QRegion DarkPartOf(const Picture& mask);
// A picture with the image's colours and its alpha as the mask.
PicturePtr FromImage(const QImage& image);

// A picture's colour image and its mask's (null without a mask), shared with the picture until
// either is drawn into.
struct PictureImages {
    QImage colour;
    QImage mask;
};
PictureImages ImagesOf(const Picture& picture);
// A new picture on the images, nullptr for a null colour image.
PicturePtr PictureOf(const PictureImages& images);

// "System", "smallSystem" or a family name; size in pixels, 0 for the font's default.
QFont FontFor(const std::string& name, double size, bool bold, bool italic, bool underline);

} // namespace fw::internal
