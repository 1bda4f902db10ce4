#pragma once

#include "framework/Color.h"
#include "framework/Picture.h"

#include <memory>
#include <string>

namespace fw {

// A drawing context with integer coordinates: 1-pixel lines with both ends drawn, the pen
// hanging right and below its point. Text sizes are pixel sizes; size 0 is the font's default.
// The fonts "System" (the application's default font) and "smallSystem" (the same at 11 px).
class Graphics {
public:
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const;
    int Height() const;

    Color ForeColor;
    std::string TextFont = "System";
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int PenWidth = 1;
    int PenHeight = 1;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    // Clears to the surface's blank: white on a picture, transparent on a control.
    void ClearRect(int x, int y, int width, int height);
    void DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
    void FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
    void DrawOval(int x, int y, int width, int height);
    void FillOval(int x, int y, int width, int height);

    // y is the baseline. wrapWidth 0 draws one line; otherwise lines wrap at that width.
    void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                    bool condense = false);
    double StringWidth(const std::string& text);
    int TextHeight();
    int TextAscent();

    // The picture at its own size, with its mask.
    void DrawPicture(const PicturePtr& picture, int x, int y);
    // A source rectangle of the picture stretched to a destination rectangle.
    void DrawPicture(const PicturePtr& picture, int x, int y, int width, int height, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight);

    // A picture drawn turned about its centre by angle (radians), centred at (x, y).
    void DrawRotatedPicture(const PicturePtr& picture, double x, double y, double angle);

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    struct Impl;
    explicit Graphics(std::unique_ptr<Impl> impl); // the framework's own
    Impl& Internals() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
