#pragma once

#include "framework/Color.h"
#include "framework/FolderItem.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Graphics;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// A colour image with an optional grey mask: white is transparent, black opaque, a grey level m
// an opacity of (255 - m) / 255. A new picture is white, a new mask black.
class Picture {
public:
    // nullptr when the width or height is not positive.
    static PicturePtr New(int width, int height, int depth = 32);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const;
    int Height() const;
    int Depth() const;

    // The drawing context of the picture; the same object on every call.
    fw::Graphics& Graphics();

    // The mask, created (black: opaque) when missing and create is true; else nullptr.
    PicturePtr Mask(bool create = true);
    bool HasMask() const;

    Color Pixel(int x, int y) const; // black outside the picture
    void SetPixel(int x, int y, Color color);
    // The opacity of a pixel, 0 to 255, from the mask (255 without one).
    int Opacity(int x, int y) const;

    // Writes the picture, its mask as alpha, to a PNG file.
    bool SaveAsPNG(const std::string& path) const;

    struct Impl;
    Impl& Internals() const { return *impl_; } // the framework's own

private:
    explicit Picture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    friend struct PictureFactory;
};

PicturePtr NewPicture(int width, int height, int depth = 32);

// A PNG file's colours, without a mask; nullptr when the file cannot be read.
PicturePtr OpenAsPicture(const FolderItemPtr& file, double gamma = 0.0);
// A PNG file's colours with its transparency as the mask (255 - alpha).
PicturePtr OpenAsPictureWithMask(const FolderItemPtr& file, double gamma = 0.0);

// Decodes picture files on a thread of its own, so that opening them later finds them decoded (a
// file changed meanwhile is decoded again). The future waits for the thread when destroyed.
std::future<void> DecodeAhead(std::vector<FolderItemPtr> files);

} // namespace fw
