#include "framework/Graphics.h"

#include "framework/GraphicsImpl.h"
#include "framework/GraphicsInternals.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace fw {
namespace {

// The rows of a rectangle whose corners are quarters of an ovalWidth × ovalHeight ellipse: row
// j covers the columns inset[j] to width - 1 - inset[j]. A pixel belongs to the ellipse when its
// centre does; the bottom rows mirror the top ones, so the shape is symmetric both ways.
std::vector<int> RowInsets(int width, int height, int ovalWidth, int ovalHeight) {
    std::vector<int> insets(static_cast<size_t>(height), 0);
    ovalWidth = std::clamp(ovalWidth, 0, width);
    ovalHeight = std::clamp(ovalHeight, 0, height);
    if (ovalWidth < 2 || ovalHeight < 2)
        return insets;
    const double a = ovalWidth / 2.0;
    const double b = ovalHeight / 2.0;
    for (int j = 0; j < ovalHeight / 2; ++j) {
        const double dy = (j + 0.5 - b) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // The small allowance keeps a centre that lies exactly on the ellipse inside.
        const int inset = static_cast<int>(std::ceil(a - half - 0.5 - 1e-9));
        insets[j] = insets[height - 1 - j] = std::clamp(inset, 0, (ovalWidth - 1) / 2);
    }
    return insets;
}

void FillShape(internal::RasterSurface& surface, int x, int y, int width, int height, int ovalWidth,
               int ovalHeight, Color color) {
    if (width <= 0 || height <= 0)
        return;
    const std::vector<int> insets = RowInsets(width, height, ovalWidth, ovalHeight);
    for (int j = 0; j < height; ++j)
        surface.FillSpan(y + j, x + insets[j], x + width - 1 - insets[j], color);
}

// The outline of the shape, inside it: the pixels of the shape that lie less than a pen width
// from its left or right edge or less than a pen height from its top or bottom edge.
void FrameShape(internal::RasterSurface& surface, int x, int y, int width, int height,
                int ovalWidth, int ovalHeight, int penWidth, int penHeight, Color color) {
    if (width <= 0 || height <= 0)
        return;
    const std::vector<int> insets = RowInsets(width, height, ovalWidth, ovalHeight);
    for (int j = 0; j < height; ++j) {
        const int left = insets[j];
        const int right = width - 1 - left;
        int innerLeft = 1;
        int innerRight = 0;
        if (j - penHeight >= 0 && j + penHeight < height) {
            const int neighbours = std::max(insets[j - penHeight], insets[j + penHeight]);
            innerLeft = std::max(left + penWidth, neighbours);
            innerRight = std::min(right - penWidth, width - 1 - neighbours);
        }
        if (innerLeft > innerRight) {
            surface.FillSpan(y + j, x + left, x + right, color);
        } else {
            surface.FillSpan(y + j, x + left, x + innerLeft - 1, color);
            surface.FillSpan(y + j, x + innerRight + 1, x + right, color);
        }
    }
}

QFont FontOf(const Graphics& g) {
    return internal::FontFor(g.TextFont, g.TextSize, g.Bold, g.Italic, g.Underline);
}

// The width of a text in a font on a device. Windows measure the same labels at every paint, and
// measuring shapes the text anew each time.
double TextWidth(const QFont& font, const QPaintDevice& device, const QString& text) {
    constexpr std::size_t kRemembered = 512;
    static QHash<QString, double> widths;
    const QString key =
        font.key() + QChar(0x1f) + QString::number(device.logicalDpiX()) + QChar(0x1f) + text;
    if (const auto known = widths.constFind(key); known != widths.constEnd())
        return *known;
    if (static_cast<std::size_t>(widths.size()) >= kRemembered)
        widths.clear();
    const double width = QFontMetricsF(font, &device).horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}

// Line breaks in the text always start a new line; a wrap width also breaks lines between words
// (a word wider than the width gets a line of its own). Condensing shortens to one line instead.
QStringList LayOut(const std::string& text, const QFontMetricsF& metrics, int wrapWidth,
                   bool condense) {
    QString all = QString::fromStdString(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    const QStringList paragraphs = all.split(QChar('\n'));
    if (wrapWidth <= 0)
        return paragraphs;
    if (condense)
        return {metrics.elidedText(paragraphs.join(QChar(' ')), Qt::ElideRight, wrapWidth)};
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        bool started = false;
        for (const QString& word : paragraph.split(QChar(' '))) {
            if (!started) {
                line = word;
                started = true;
                continue;
            }
            const QString longer = line + QChar(' ') + word;
            if (metrics.horizontalAdvance(longer) <= wrapWidth) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    return lines;
}

int Pen(int size) {
    return std::max(1, size);
}

} // namespace

Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Graphics::~Graphics() = default;

int Graphics::Width() const {
    return impl_->surface.Width();
}

int Graphics::Height() const {
    return impl_->surface.Height();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    internal::RasterSurface& surface = impl_->surface;
    const int penWidth = Pen(PenWidth);
    const int penHeight = Pen(PenHeight);
    if (y1 == y2) {
        surface.FillRect(std::min(x1, x2), y1, std::abs(x2 - x1) + penWidth, penHeight, ForeColor);
        return;
    }
    if (x1 == x2) {
        surface.FillRect(x1, std::min(y1, y2), penWidth, std::abs(y2 - y1) + penHeight, ForeColor);
        return;
    }
    // Always from left to right, so that a line and its reverse set the same pixels.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int dy = -std::abs(y2 - y1);
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        surface.FillRect(x, y, penWidth, penHeight, ForeColor);
        if (x == x2 && y == y2)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ++x;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    FrameShape(impl_->surface, x, y, width, height, 0, 0, Pen(PenWidth), Pen(PenHeight), ForeColor);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    impl_->surface.FillRect(x, y, width, height, ForeColor);
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    impl_->surface.Clear(x, y, width, height);
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
    FrameShape(impl_->surface, x, y, width, height, ovalWidth, ovalHeight, Pen(PenWidth),
               Pen(PenHeight), ForeColor);
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
    FillShape(impl_->surface, x, y, width, height, ovalWidth, ovalHeight, ForeColor);
}

void Graphics::DrawOval(int x, int y, int width, int height) {
    DrawRoundRect(x, y, width, height, width, height);
}

void Graphics::FillOval(int x, int y, int width, int height) {
    FillRoundRect(x, y, width, height, width, height);
}

void Graphics::DrawString(const std::string& text, int x, int y, int wrapWidth, bool condense) {
    QImage& image = impl_->surface.Image();
    if (text.empty() || image.isNull())
        return;
    const QFont font = FontOf(*this);
    const QFontMetrics metrics(font, &image);
    const int lineHeight = metrics.ascent() + metrics.descent();
    // Text that lies wholly outside the part being painted is not laid out at all; the margin
    // covers glyphs that reach beyond the font's ascent, descent or the starting point.
    const QRect area = impl_->surface.Writable();
    const bool oneLine = (condense && wrapWidth > 0) ||
                         (wrapWidth <= 0 && text.find_first_of("\r\n") == std::string::npos);
    if (y - metrics.ascent() - lineHeight > area.bottom() || x - lineHeight > area.right() ||
        (oneLine && y + metrics.descent() + lineHeight < area.top()))
        return;
    const QStringList lines = LayOut(text, QFontMetricsF(font, &image), wrapWidth, condense);
    QPainter painter(&image);
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(ForeColor.Red, ForeColor.Green, ForeColor.Blue));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(x, y + i * lineHeight), lines[i]);
}

double Graphics::StringWidth(const std::string& text) {
    return TextWidth(FontOf(*this), impl_->surface.Image(), QString::fromStdString(text));
}

int Graphics::TextHeight() {
    const QFontMetrics metrics(FontOf(*this), &impl_->surface.Image());
    return metrics.ascent() + metrics.descent();
}

int Graphics::TextAscent() {
    return QFontMetrics(FontOf(*this), &impl_->surface.Image()).ascent();
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y) {
    if (picture)
        DrawPicture(picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(),
                    picture->Height());
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    if (!picture || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    internal::RasterSurface& surface = impl_->surface;
    // Copies share the pixels; they keep the source intact when it is also the destination.
    const QImage colour = picture->Internals().colour;
    const PicturePtr maskPicture = picture->Internals().mask;
    const QImage mask = maskPicture ? maskPicture->Internals().colour : QImage();

    // Nearest neighbour: each destination pixel takes the source pixel under its centre.
    auto sourceOf = [](int i, int destinationSize, int sourceStart, int sourceSize) {
        return sourceStart + static_cast<int>((2LL * i + 1) * sourceSize / (2LL * destinationSize));
    };
    // Source columns grow with the destination's, so those inside the picture are one run.
    const QRect area = surface.Writable();
    int firstColumn = std::max(0, area.left() - x);
    int lastColumn = std::min(width, area.right() + 1 - x);
    while (firstColumn < lastColumn && sourceOf(firstColumn, width, sourceX, sourceWidth) < 0)
        ++firstColumn;
    while (firstColumn < lastColumn &&
           sourceOf(lastColumn - 1, width, sourceX, sourceWidth) >= colour.width())
        --lastColumn;
    const int firstRow = std::max(0, area.top() - y);
    const int lastRow = std::min(height, area.bottom() + 1 - y);
    if (firstColumn >= lastColumn || firstRow >= lastRow)
        return;
    const int count = lastColumn - firstColumn;

    // Drawn at its own width, a row of the picture is laid over as it stands: only a scaled
    // row gathers its colours, and only a masked one its opacities.
    const int firstSource = sourceOf(firstColumn, width, sourceX, sourceWidth);
    const bool ownWidth = width == sourceWidth;
    std::vector<int> columns(static_cast<size_t>(ownWidth ? 0 : count));
    for (int k = 0; k < static_cast<int>(columns.size()); ++k)
        columns[k] = sourceOf(firstColumn + k, width, sourceX, sourceWidth);
    std::vector<QRgb> colours(columns.size());
    std::vector<std::uint8_t> opacities(mask.isNull() ? 0 : static_cast<size_t>(count));
    // A row whose mask is wholly black is laid over as it stands, one wholly white not at all.
    enum class Veil { None, Opaque, Transparent, Mixed };
    Veil veil = Veil::None;
    int gatheredRow = -1;
    for (int j = firstRow; j < lastRow; ++j) {
        const int sourceRow = sourceOf(j, height, sourceY, sourceHeight);
        if (sourceRow < 0 || sourceRow >= colour.height())
            continue;
        const QRgb* colourRow = reinterpret_cast<const QRgb*>(colour.constScanLine(sourceRow));
        if (sourceRow != gatheredRow) {
            if (!ownWidth) {
                for (int k = 0; k < count; ++k)
                    colours[k] = colourRow[columns[k]];
            }
            if (!mask.isNull()) {
                const QRgb* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(sourceRow));
                if (ownWidth) {
                    maskRow += firstSource;
                    for (int k = 0; k < count; ++k)
                        opacities[k] =
                            static_cast<std::uint8_t>(255 - internal::GreyOf(maskRow[k]));
                } else {
                    for (int k = 0; k < count; ++k)
                        opacities[k] =
                            static_cast<std::uint8_t>(255 - internal::GreyOf(maskRow[columns[k]]));
                }
                int opaque = 0, transparent = 0;
                for (int k = 0; k < count; ++k) {
                    opaque += opacities[k] == 255;
                    transparent += opacities[k] == 0;
                }
                veil = opaque == count        ? Veil::Opaque
                       : transparent == count ? Veil::Transparent
                                              : Veil::Mixed;
            }
            gatheredRow = sourceRow;
        }
        if (veil == Veil::Transparent)
            continue;
        surface.BlendRow(y + j, x + firstColumn, count,
                         ownWidth ? colourRow + firstSource : colours.data(),
                         veil == Veil::Mixed ? opacities.data() : nullptr);
    }
}

void Graphics::DrawRotatedPicture(const PicturePtr& picture, double x, double y, double angle) {
    QImage& image = impl_->surface.Image();
    const QRect clip = impl_->surface.Writable();
    if (!picture || image.isNull() || clip.isEmpty())
        return;
    // A clipped painter samples a turned picture otherwise: under a clip the picture turns on a
    // copy of the whole image, and the clip's pixels come back from the copy.
    const bool clipped = clip != image.rect();
    QImage copy = clipped ? image.copy() : QImage();
    QImage& target = clipped ? copy : image;
    const QImage source = internal::ToImage(*picture);
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(x, y);
        // A growing angle turns clockwise on the screen.
        painter.rotate(angle * 180.0 / std::numbers::pi);
        painter.drawImage(QPointF(-picture->Width() / 2.0, -picture->Height() / 2.0), source);
    }
    if (!clipped)
        return;
    const int bytes = image.depth() / 8;
    for (int row = clip.top(); row <= clip.bottom(); ++row)
        std::memcpy(image.scanLine(row) + clip.left() * bytes,
                    copy.constScanLine(row) + clip.left() * bytes,
                    static_cast<size_t>(clip.width() * bytes));
}

Color Graphics::Pixel(int x, int y) const {
    return impl_->surface.Pixel(x, y);
}

void Graphics::SetPixel(int x, int y, Color color) {
    impl_->surface.SetPixel(x, y, color);
}

} // namespace fw
