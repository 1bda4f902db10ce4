#pragma once

#include "framework/Graphics.h"
#include "framework/Picture.h"

namespace fw {

// A picture drawn turned about its centre by an angle in radians.
struct PixmapShape {
    PicturePtr Image;
    double SourceWidth = 0;
    double SourceHeight = 0;
    double Width = 0;
    double Height = 0;
    double Rotation = 0;

    // Draws the shape with its centre at (x, y); nothing without a picture.
    void DrawInto(Graphics& g, double x, double y) const {
        if (Image)
            g.DrawRotatedPicture(Image, x, y, Rotation);
    }
};

} // namespace fw
