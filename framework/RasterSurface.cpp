#include "framework/RasterSurface.h"

#include <algorithm>

namespace fw::internal {
namespace {

enum class Kind { Opaque, Straight, Premultiplied };

bool Supported(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

Kind KindOf(QImage::Format format) {
    if (format == QImage::Format_ARGB32)
        return Kind::Straight;
    if (format == QImage::Format_ARGB32_Premultiplied)
        return Kind::Premultiplied;
    return Kind::Opaque;
}

QRgb Opaque(Color color) {
    return 0xFF000000u | color.Hex();
}

// Source-over of an opaque colour at opacity a (1 to 254) onto a destination pixel. The
// arithmetic works on straight colours, so that an opaque destination gets exactly
// (s * a + d * (255 - a)) / 255, the fraction dropped.
QRgb Over(QRgb destination, QRgb source, int a, Kind kind) {
    const int s[3] = {qRed(source), qGreen(source), qBlue(source)};
    if (kind == Kind::Opaque) {
        const int d[3] = {qRed(destination), qGreen(destination), qBlue(destination)};
        int out[3];
        for (int i = 0; i < 3; ++i)
            out[i] = (s[i] * a + d[i] * (255 - a)) / 255;
        return qRgb(out[0], out[1], out[2]);
    }
    const int destinationAlpha = qAlpha(destination);
    const QRgb straight = kind == Kind::Premultiplied ? qUnpremultiply(destination) : destination;
    const int d[3] = {qRed(straight), qGreen(straight), qBlue(straight)};
    const int rest = destinationAlpha * (255 - a);
    const int total = a * 255 + rest;
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<int>(
            (static_cast<long>(s[i]) * a * 255 + static_cast<long>(d[i]) * rest) / total);
    const QRgb result = qRgba(out[0], out[1], out[2], total / 255);
    return kind == Kind::Premultiplied ? qPremultiply(result) : result;
}

} // namespace

RasterSurface::RasterSurface(QImage* image, bool clearsToTransparent)
    : image_(image), clearsToTransparent_(clearsToTransparent) {
    Prepare();
}

void RasterSurface::Prepare() {
    if (Supported(image_->format()) || image_->isNull())
        return;
    *image_ = image_->convertToFormat(
        image_->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

void RasterSurface::FillSpan(int y, int x0, int x1, Color color) {
    if (y < 0 || y >= Height())
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, Width() - 1);
    if (x0 > x1)
        return;
    Prepare();
    QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    std::fill(row + x0, row + x1 + 1, Opaque(color));
}

void RasterSurface::FillRect(int x, int y, int width, int height, Color color) {
    if (width <= 0 || height <= 0)
        return;
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, Height());
    for (int row = top; row < bottom; ++row)
        FillSpan(row, x, x + width - 1, color);
}

void RasterSurface::Clear(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    Prepare();
    const QRgb blank =
        clearsToTransparent_ && image_->hasAlphaChannel() ? QRgb(0) : QRgb(0xFFFFFFFFu);
    const int left = std::max(x, 0);
    const int right = std::min(x + width, Width());
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, Height());
    for (int row = top; row < bottom && left < right; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(row));
        std::fill(line + left, line + right, blank);
    }
}

void RasterSurface::BlendRow(int y, int x, int count, const QRgb* colours,
                             const std::uint8_t* opacities) {
    if (y < 0 || y >= Height())
        return;
    Prepare();
    const Kind kind = KindOf(image_->format());
    QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    const int first = std::max(0, -x);
    const int last = std::min(count, Width() - x);
    for (int i = first; i < last; ++i) {
        const int a = opacities[i];
        if (a == 0)
            continue;
        QRgb& pixel = row[x + i];
        pixel = a >= 255 ? (0xFF000000u | colours[i]) : Over(pixel, colours[i], a, kind);
    }
}

Color RasterSurface::Pixel(int x, int y) const {
    if (!Inside(x, y))
        return Color();
    const bool direct = Supported(image_->format());
    QRgb pixel =
        direct ? reinterpret_cast<const QRgb*>(image_->constScanLine(y))[x] : image_->pixel(x, y);
    const Kind kind = direct ? KindOf(image_->format()) : Kind::Straight;
    if (kind != Kind::Opaque && qAlpha(pixel) == 0)
        return Color();
    if (kind == Kind::Premultiplied)
        pixel = qUnpremultiply(pixel);
    return Color(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void RasterSurface::SetPixel(int x, int y, Color color) {
    FillSpan(y, x, x, color);
}

} // namespace fw::internal
