/*
 * Converts between the framework's pictures, which hold opaque colours plus an optional grey mask,
 * and Qt's images, regions and fonts. A mask runs opposite to alpha: black is opaque and white is
 * clear, so both directions of conversion take 255 minus the level. Pixels are handled row by row
 * as 32-bit words, which relies on the colour images being RGB32. The functions keep no state
 * between calls.
 */
#include "framework/GraphicsInternals.h"

#include "framework/GraphicsImpl.h"
#include "framework/Text.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <utility>
#include <vector>

namespace fw::internal {

std::unique_ptr<Graphics> GraphicsOn(QImage* image, bool clearsToTransparent) {
    return std::make_unique<Graphics>(std::make_unique<Graphics::Impl>(image, clearsToTransparent));
}

QImage ToImage(const Picture& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const Picture::Impl& data = picture.Internals();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const QRgb* colours = reinterpret_cast<const QRgb*>(data.colour.constScanLine(y));
        const QRgb* grey =
            data.mask
                ? reinterpret_cast<const QRgb*>(data.mask->Internals().colour.constScanLine(y))
                : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A mask level of 64 gives alpha 191; without a mask the pixel is fully opaque.
            const int alpha = grey ? 255 - GreyOf(grey[x]) : 255;
            // The stored top byte is replaced by the alpha. At alpha 0 premultiplying leaves 0, so
            // the colour under a clear pixel is lost.
            out[x] = qPremultiply((QRgb(alpha) << 24) | (colours[x] & 0xFFFFFFu));
        }
    }
    return image;
}

QRegion DarkPartOf(const Picture& mask) {
    const Picture::Impl& data = mask.Internals();
    const QImage& colours = data.colour;
    const QImage* veil = data.mask ? &data.mask->Internals().colour : nullptr;
    // Each row's runs of dark pixels; rows alike in a row make one band of rectangles.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band, runs;
    int bandTop = 0;
    // Both corners are inclusive. Dark pixels 1, 2 and 5 in rows 0 to 2 give the runs (1,2) and
    // (5,5), closed at bottom 2 as two rectangles three rows high. An empty band adds nothing,
    // which covers the call with -1 at the first row.
    const auto closeBand = [&](int bottom) {
        for (const auto& [left, right] : band)
            rects.emplace_back(QPoint(left, bandTop), QPoint(right, bottom));
    };
    const int width = colours.width();
    const int height = colours.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        const QRgb* veilRow =
            veil ? reinterpret_cast<const QRgb*>(veil->constScanLine(y)) : nullptr;
        runs.clear();
        for (int x = 0; x < width; ++x) {
            QRgb pixel = row[x];
            // As the picture shows over black where a mask of its own veils it.
            if (veilRow)
                pixel = qPremultiply((QRgb(255 - GreyOf(veilRow[x])) << 24) | (pixel & 0xFFFFFFu));
            if (GreyOf(pixel) >= 128)
                continue;
            // Touching pixels must join one run: setRects needs rectangles sorted by row, then
            // column, that neither overlap nor touch sideways within a band.
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        if (y > 0 && runs == band)
            continue;
        closeBand(y - 1);
        // The old band left in runs is cleared at the next row.
        band.swap(runs);
        bandTop = y;
    }
    closeBand(height - 1);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

PicturePtr FromImage(const QImage& image) {
    PicturePtr picture = Picture::New(image.width(), image.height());
    if (!picture)
        return nullptr;
    // Undoes any premultiplication, so that the colours are stored at full strength beside the
    // mask.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    QImage& colour = picture->Internals().colour;
    // An image without an alpha channel gets no mask.
    QImage* mask = image.hasAlphaChannel() ? &picture->Mask(true)->Internals().colour : nullptr;
    for (int y = 0; y < straight.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        QRgb* colours = reinterpret_cast<QRgb*>(colour.scanLine(y));
        QRgb* grey = mask ? reinterpret_cast<QRgb*>(mask->scanLine(y)) : nullptr;
        for (int x = 0; x < straight.width(); ++x) {
            colours[x] = 0xFF000000u | (in[x] & 0xFFFFFFu);
            if (grey) {
                const int level = 255 - qAlpha(in[x]);
                grey[x] = qRgb(level, level, level);
            }
        }
    }
    return picture;
}

namespace {

// The pixels the application's font is drawn at, a size in points worked out as the toolkit does:
// asking the toolkit (QFontInfo) would load that font only to tell its size.
int PixelsOf(const QFont& font) {
    // A font set in points reports -1 here.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QFontInfo(font).pixelSize();
    // At 96 dpi a 10 point font gives 96050 / 72, floored to 1334, then 13.34, rounded to 13
    // pixels.
    const double dpi = std::round(screen->logicalDotsPerInchY());
    return static_cast<int>(
        std::round(std::floor((font.pointSizeF() * dpi * 100 + 50) / 72) / 100));
}

} // namespace

QFont FontFor(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont font = QGuiApplication::font();
    // Measured before the family changes, so another family at size 0 takes the application font's
    // pixel size.
    int defaultPixels = PixelsOf(font);
    if (name == "smallSystem")
        defaultPixels = 11;
    else if (name != "System" && !name.empty())
        font.setFamily(QString::fromStdString(name));
    const auto pixels = ToInteger(size);
    // A positive size also overrides the 11 of smallSystem; zero or negative sizes fall back to
    // the default.
    font.setPixelSize(pixels > 0 ? static_cast<int>(pixels) : defaultPixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Grey antialiasing only: text drawn into a mask must stay grey.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace fw::internal
