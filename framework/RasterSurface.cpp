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

// Source-over of an opaque colour at opacity a (1 to 254) onto an opaque pixel: exactly
// (s * a + d * (255 - a)) / 255, the fraction dropped.
inline QRgb OverOpaque(QRgb destination, QRgb source, int a) {
    const int rest = 255 - a;
    return qRgb((qRed(source) * a + qRed(destination) * rest) / 255,
                (qGreen(source) * a + qGreen(destination) * rest) / 255,
                (qBlue(source) * a + qBlue(destination) * rest) / 255);
}

// The same onto any destination pixel. The arithmetic works on straight colours, so that an
// opaque destination gets the opaque result above.
template <Kind kind> inline QRgb Over(QRgb destination, QRgb source, int a) {
    if constexpr (kind == Kind::Opaque) {
        return OverOpaque(destination, source, a);
    } else {
        const int destinationAlpha = qAlpha(destination);
        const int s[3] = {qRed(source), qGreen(source), qBlue(source)};
        // Over nothing the source stands alone; over an opaque pixel the sum below reduces to
        // the opaque case. Both give the same value as the general sum, without its divisions.
        if (destinationAlpha == 0) {
            const QRgb result = qRgba(s[0], s[1], s[2], a);
            return kind == Kind::Premultiplied ? qPremultiply(result) : result;
        }
        if (destinationAlpha == 255)
            return OverOpaque(destination, source, a);
        const QRgb straight =
            kind == Kind::Premultiplied ? qUnpremultiply(destination) : destination;
        const int d[3] = {qRed(straight), qGreen(straight), qBlue(straight)};
        const int rest = destinationAlpha * (255 - a);
        const unsigned total = static_cast<unsigned>(a * 255 + rest);
        // Each sum is below 2 * 255^3: it fits in 32 bits.
        int out[3];
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<int>(static_cast<unsigned>(s[i] * a * 255 + d[i] * rest) / total);
        const QRgb result = qRgba(out[0], out[1], out[2], static_cast<int>(total / 255));
        return kind == Kind::Premultiplied ? qPremultiply(result) : result;
    }
}

template <Kind kind>
void BlendSpan(QRgb* row, const QRgb* colours, const std::uint8_t* opacities, int count) {
    for (int i = 0; i < count; ++i) {
        const int a = opacities[i];
        if (a == 0)
            continue;
        // Opacities 0 and 255 are settled here without arithmetic, which keeps Over to the range
        // it expects.
        row[i] = a >= 255 ? (0xFF000000u | colours[i]) : Over<kind>(row[i], colours[i], a);
    }
}

} // namespace

RasterSurface::RasterSurface(QImage* image, bool clearsToTransparent)
    : image_(image), clearsToTransparent_(clearsToTransparent) {
    Prepare();
}

void RasterSurface::Prepare() {
    // Called again before writes, since the caller holds the same image and may have given it
    // another format since construction.
    if (Supported(image_->format()) || image_->isNull())
        return;
    *image_ = image_->convertToFormat(
        image_->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

void RasterSurface::FillSpan(int y, int x0, int x1, Color color) {
    const QRect area = Writable();
    if (y < area.top() || y > area.bottom())
        return;
    // Both ends are included here, so FillRect passes x + width - 1: x = 2 with width 3 covers
    // columns 2 to 4.
    x0 = std::max(x0, area.left());
    x1 = std::min(x1, area.right());
    if (x0 > x1)
        return;
    Prepare();
    QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    std::fill(row + x0, row + x1 + 1, Opaque(color));
}

void RasterSurface::FillRect(int x, int y, int width, int height, Color color) {
    if (width <= 0 || height <= 0)
        return;
    const QRect area = Writable();
    const int top = std::max(y, area.top());
    // QRect's bottom is the last row inside, hence the + 1 for an end that is left out.
    const int bottom = std::min(y + height, area.bottom() + 1);
    for (int row = top; row < bottom; ++row)
        FillSpan(row, x, x + width - 1, color);
}

void RasterSurface::Clear(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    Prepare();
    // Both values read the same in straight and premultiplied form, so no conversion is needed.
    const QRgb blank =
        clearsToTransparent_ && image_->hasAlphaChannel() ? QRgb(0) : QRgb(0xFFFFFFFFu);
    const QRect area = Writable();
    const int left = std::max(x, area.left());
    const int right = std::min(x + width, area.right() + 1);
    const int top = std::max(y, area.top());
    const int bottom = std::min(y + height, area.bottom() + 1);
    for (int row = top; row < bottom && left < right; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(row));
        std::fill(line + left, line + right, blank);
    }
}

void RasterSurface::BlendRow(int y, int x, int count, const QRgb* colours,
                             const std::uint8_t* opacities) {
    const QRect area = Writable();
    if (y < area.top() || y > area.bottom())
        return;
    // These are indexes into colours, not columns. With x = -3, count = 10 and writable columns 0
    // to 4, first is 3 and last is 8, so entries 3 to 7 land on columns 0 to 4.
    const int first = std::max(0, area.left() - x);
    const int last = std::min(count, area.right() + 1 - x);
    if (first >= last)
        return;
    Prepare();
    QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(y)) + x + first;
    colours += first;
    const int span = last - first;
    if (!opacities) {
        for (int i = 0; i < span; ++i)
            row[i] = 0xFF000000u | colours[i];
        return;
    }
    // Must move along with colours, but only after the null test above.
    opacities += first;
    switch (KindOf(image_->format())) {
    case Kind::Opaque:
        BlendSpan<Kind::Opaque>(row, colours, opacities, span);
        break;
    case Kind::Straight:
        BlendSpan<Kind::Straight>(row, colours, opacities, span);
        break;
    case Kind::Premultiplied:
        BlendSpan<Kind::Premultiplied>(row, colours, opacities, span);
        break;
    }
}

Color RasterSurface::Pixel(int x, int y) const {
    if (!Inside(x, y))
        return Color();
    const bool direct = Supported(image_->format());
    // A const read cannot convert the image, so other formats go through Qt's slower pixel call,
    // whose result is taken as straight colour.
    QRgb pixel =
        direct ? reinterpret_cast<const QRgb*>(image_->constScanLine(y))[x] : image_->pixel(x, y);
    const Kind kind = direct ? KindOf(image_->format()) : Kind::Straight;
    // Skipped for opaque images, whose top byte carries no meaning.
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
