#pragma once

// The private state of pictures and their drawing contexts; framework files only.

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/RasterSurface.h"

#include <QImage>
#include <memory>

namespace fw {

struct Graphics::Impl {
    Impl(QImage* image, bool clearsToTransparent) : surface(image, clearsToTransparent) {}
    internal::RasterSurface surface;
};

struct Picture::Impl {
    QImage colour; // RGB32, always opaque
    PicturePtr mask;
    int depth = 32;
    std::unique_ptr<fw::Graphics> graphics; // made on first use
};

} // namespace fw
