#pragma once

// Pixel access and compositing on an image, shared by the drawing contexts; framework files only.

#include "framework/Color.h"

#include <QImage>
#include <cstdint>

namespace fw::internal {

// The grey level of a mask pixel. The weights add up to 256, so a grey r = g = b reads as itself.
inline int GreyOf(QRgb pixel) {
    return (qRed(pixel) * 77 + qGreen(pixel) * 150 + qBlue(pixel) * 29) >> 8;
}

// An image to draw on with the pixel model of the framework: every write is clipped to the
// image and to the clip rectangle, shapes are written opaque, pictures are laid over it by their
// opacity. Images without alpha stay opaque; images with alpha (plain or premultiplied) are
// composited source-over.
class RasterSurface {
public:
    RasterSurface(QImage* image, bool clearsToTransparent);

    int Width() const { return image_->width(); }
    int Height() const { return image_->height(); }
    QImage& Image() { return *image_; }

    // Writes reach only the pixels inside clip; a null rectangle lifts the clip.
    void SetClip(const QRect& clip) { clip_ = clip; }
    // The pixels that writes reach: the image, within the clip.
    QRect Writable() const { return clip_.isNull() ? image_->rect() : clip_ & image_->rect(); }

    // Pixels x0 to x1 of row y, both included.
    void FillSpan(int y, int x0, int x1, Color color);
    void FillRect(int x, int y, int width, int height, Color color);
    // White on an opaque image or when not clearsToTransparent, else transparent.
    void Clear(int x, int y, int width, int height);

    // Lays count colours (0xRRGGBB in the low bits, the rest ignored) over row y from x, each by
    // its opacity; all of them opaque when opacities is null.
    void BlendRow(int y, int x, int count, const QRgb* colours, const std::uint8_t* opacities);

    Color Pixel(int x, int y) const; // black outside the image and where it is transparent
    void SetPixel(int x, int y, Color color);

private:
    // Brings the image to a format the surface writes directly.
    void Prepare();
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    QImage* image_;
    bool clearsToTransparent_;
    QRect clip_;
};

} // namespace fw::internal
