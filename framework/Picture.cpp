/*
 * Holds pictures as a 32-bit colour image plus an optional second picture whose grey levels are
 * the mask, and moves them between files and memory. Opening goes through Decoded, which keeps the
 * colours and mask of each file under its path and stamp; PictureOf then wraps those images in a
 * fresh Picture. Saving goes the other way, merging mask and colours into one image. Pixel access
 * casts scan lines to QRgb, so both images must keep a 32-bit format.
 */
#include "framework/Picture.h"

#include "framework/FileCache.h"
#include "framework/Graphics.h"
#include "framework/GraphicsImpl.h"
#include "framework/GraphicsInternals.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <string_view>

namespace fw {

// Picture's constructor is private and std::make_shared could not call it; as a friend, this
// struct can.
struct PictureFactory {
    static PicturePtr Make(std::unique_ptr<Picture::Impl> impl) {
        return PicturePtr(new Picture(std::move(impl)));
    }
};

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

bool Inside(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Told nothing, or only the format, the toolkit asks every image plug-in whether it reads a
// picture, loading each of them: a PNG, as every picture of the program is, is known by its
// signature and read by the toolkit's own reader alone.
bool IsPng(const std::string& bytes) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    // A file shorter than the signature, even an empty one, compares unequal, so no length check
    // is needed.
    return bytes.compare(0, kPngSignature.size(), kPngSignature) == 0;
}

QImage LoadImage(const FolderItemPtr& file) {
    std::string bytes;
    if (!file || !ReadWholeFile(file->Path(), bytes, kReadWholeFileCap, Links::Followed))
        return QImage();
    // The array borrows the string's memory without copying, so bytes must outlive the decoding
    // below.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (IsPng(bytes)) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    // Reached by other formats and by a PNG the reader rejected; here the toolkit detects the
    // format itself.
    return QImage::fromData(data);
}

// A picture file's images as decoded, decoded again only when the file has changed: the windows
// load their pictures at every paint.
internal::PictureImages Decoded(const FolderItemPtr& file) {
    static internal::FileCache<internal::PictureImages> decodedFiles;
    if (!file)
        return {};
    const std::string path = file->Path();
    const FileStamp stamp = FileStamp::Of(path);
    if (!stamp.IsFile())
        return {};
    return decodedFiles.Get(path, stamp, [&file] {
        const PicturePtr picture = internal::FromImage(LoadImage(file));
        return picture ? internal::ImagesOf(*picture) : internal::PictureImages{};
    });
}

} // namespace

namespace internal {

PictureImages ImagesOf(const Picture& picture) {
    const Picture::Impl& impl = picture.Internals();
    return {impl.colour, impl.mask ? impl.mask->Internals().colour : QImage()};
}

// QImage copies share their pixels until one is written to, so a picture made from cached images
// costs little, and changing it through SetPixel leaves the cached ones as they were.
PicturePtr PictureOf(const PictureImages& images) {
    if (images.colour.isNull())
        return nullptr;
    auto impl = std::make_unique<Picture::Impl>();
    impl->colour = images.colour;
    if (!images.mask.isNull()) {
        auto mask = std::make_unique<Picture::Impl>();
        mask->colour = images.mask;
        mask->depth = 8;
        impl->mask = PictureFactory::Make(std::move(mask));
    }
    return PictureFactory::Make(std::move(impl));
}

} // namespace internal

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Picture::~Picture() = default;

PicturePtr Picture::New(int width, int height, int depth) {
    if (width <= 0 || height <= 0)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->colour = QImage(width, height, QImage::Format_RGB32);
    if (impl->colour.isNull())
        return nullptr;
    impl->colour.fill(kWhite);
    // The depth is only recorded: the image has 32 bits per pixel whatever was asked.
    impl->depth = depth;
    return PictureFactory::Make(std::move(impl));
}

PicturePtr NewPicture(int width, int height, int depth) {
    return Picture::New(width, height, depth);
}

int Picture::Width() const {
    return impl_->colour.width();
}

int Picture::Height() const {
    return impl_->colour.height();
}

int Picture::Depth() const {
    return impl_->depth;
}

fw::Graphics& Picture::Graphics() {
    // The context draws straight into the colour image through its address, which stays fixed
    // because Impl lives on the heap.
    if (!impl_->graphics)
        impl_->graphics = internal::GraphicsOn(&impl_->colour, false);
    return *impl_->graphics;
}

PicturePtr Picture::Mask(bool create) {
    if (!impl_->mask && create) {
        impl_->mask = New(Width(), Height(), 8);
        // New fills with white, which in a mask would make the whole picture transparent.
        impl_->mask->impl_->colour.fill(kBlack);
    }
    return impl_->mask;
}

bool Picture::HasMask() const {
    return impl_->mask != nullptr;
}

Color Picture::Pixel(int x, int y) const {
    if (!Inside(impl_->colour, x, y))
        return Color();
    const QRgb pixel = reinterpret_cast<const QRgb*>(impl_->colour.constScanLine(y))[x];
    return Color(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void Picture::SetPixel(int x, int y, Color color) {
    // The OR sets the top byte, so 0x336699 is stored as the opaque 0xFF336699.
    if (Inside(impl_->colour, x, y))
        reinterpret_cast<QRgb*>(impl_->colour.scanLine(y))[x] = kBlack | color.Hex();
}

int Picture::Opacity(int x, int y) const {
    if (!Inside(impl_->colour, x, y))
        return 0;
    if (!impl_->mask)
        return 255;
    const QImage& mask = impl_->mask->impl_->colour;
    // Only the colour image's bounds were checked, so the mask must be at least as large. A grey
    // of 55 gives an opacity of 200.
    return 255 - internal::GreyOf(reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x]);
}

bool Picture::SaveAsPNG(const std::string& path) const {
    const int width = Width();
    const int height = Height();
    QImage image(width, height, impl_->mask ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const QRgb* colours = reinterpret_cast<const QRgb*>(impl_->colour.constScanLine(y));
        const QRgb* grey =
            impl_->mask ? reinterpret_cast<const QRgb*>(impl_->mask->impl_->colour.constScanLine(y))
                        : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = grey ? 255 - internal::GreyOf(grey[x]) : 255;
            // The stored top byte is replaced by the alpha: with a mask grey of 55, 0xFF336699
            // becomes 0xC8336699.
            out[x] = (QRgb(alpha) << 24) | (colours[x] & 0xFFFFFFu);
        }
    }
    // Encoding into memory first means that a failed encoding never touches the file at path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return AtomicWriteFile(path, bytes.toStdString());
}

PicturePtr OpenAsPicture(const FolderItemPtr& file, double gamma) {
    (void)gamma; // the colours are taken as stored
    return internal::PictureOf({Decoded(file).colour, QImage()});
}

std::future<void> DecodeAhead(std::vector<FolderItemPtr> files) {
    // The images are dropped here and stay only in Decoded's cache, which must therefore accept
    // calls from this thread and others at once.
    return std::async(std::launch::async, [files = std::move(files)] {
        for (const FolderItemPtr& file : files)
            Decoded(file);
    });
}

PicturePtr OpenAsPictureWithMask(const FolderItemPtr& file, double gamma) {
    (void)gamma;
    PicturePtr picture = internal::PictureOf(Decoded(file));
    // A file without transparency gets an opaque mask, so a picture returned from here has one in
    // either case.
    if (picture)
        picture->Mask(true);
    return picture;
}

} // namespace fw
