#include "photos/jpeg_codec.h"

#include "core/failure_reasons.h"

#include <turbojpeg.h>

#include <memory>

namespace xc {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

const unsigned char* bytesOf(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

QString errorText(void* handle) { return QString::fromLocal8Bit(tjGetErrorStr2(handle)); }

// The decoder's own text goes to the log; the user reads whether the file is no JPEG at all
// (no start-of-image marker) or a damaged one.
QString failureReason(void* handle, const QByteArray& jpeg)
{
    logSystemText(QStringLiteral("JPEG"), errorText(handle));
    const bool startsAsJpeg = jpeg.size() >= 2 && quint8(jpeg[0]) == 0xFF && quint8(jpeg[1]) == 0xD8;
    return reasonText(startsAsJpeg ? FailureReason::DamagedData : FailureReason::NotJpeg);
}

// The decoder also fails on warnings, which is right for a truncated or damaged stream (the
// picture would be partly grey or garbled). Stray bytes between two segments are the one
// warning that leaves the picture whole; some cameras write them.
bool isHarmlessWarning(void* handle)
{
    return tjGetErrorCode(handle) == TJERR_WARNING && errorText(handle).contains(QStringLiteral("extraneous bytes before marker"));
}

// The reduced scales libjpeg-turbo decodes directly, largest first (8/8 … 1/8).
constexpr int scaleEighths[] = {8, 7, 6, 5, 4, 3, 2, 1};

int scaled(int length, int eighths) { return TJSCALED(length, (tjscalingfactor{eighths, 8})); }

// Photoshop and most print workflows write CMYK JPEGs with an "Adobe" APP14 segment and the inks
// stored inverted (255 = no ink); a CMYK file without that segment stores them plainly.
bool hasAdobeSegment(const QByteArray& jpeg)
{
    static const QByteArray adobeApp14("\xFF\xEE", 2);
    for (qsizetype at = jpeg.indexOf(adobeApp14); at >= 0; at = jpeg.indexOf(adobeApp14, at + 1)) {
        if (jpeg.mid(at + 4, 5) == "Adobe")
            return true;
    }
    return false;
}

// Ink to light: each colour channel is what its ink and the black ink leave of white.
void cmykToRgb32(const QByteArray& cmyk, bool inverted, QImage& image)
{
    const auto* ink = reinterpret_cast<const uchar*>(cmyk.constData());
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ink += 4) {
            int c = ink[0], m = ink[1], ye = ink[2], k = ink[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            out[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
        }
    }
}

struct JpegHeader {
    QSize size;
    bool cmyk = false;
};

Result<JpegHeader> readJpegHeader(const QByteArray& jpeg)
{
    using R = Result<JpegHeader>;
    if (jpeg.isEmpty())
        return R::failure(reasonText(FailureReason::EmptyFile));
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return R::failure(QStringLiteral("无法初始化 JPEG 解码器"));
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), bytesOf(jpeg), jpeg.size(), &width, &height, &subsampling, &colourspace) != 0)
        return R::failure(failureReason(handle.get(), jpeg));
    if (width <= 0 || height <= 0)
        return R::failure(QStringLiteral("图片尺寸无效"));
    return R::success({QSize(width, height), colourspace == TJCS_CMYK || colourspace == TJCS_YCCK});
}

}  // namespace

Result<QSize> readJpegSize(const QByteArray& jpeg)
{
    const Result<JpegHeader> header = readJpegHeader(jpeg);
    return header.ok() ? Result<QSize>::success(header.value().size) : Result<QSize>::failure(header.error());
}

QSize jpegDecodeSize(QSize full, QSize atLeast)
{
    QSize chosen = full;
    for (int eighths : scaleEighths) {
        const QSize candidate(scaled(full.width(), eighths), scaled(full.height(), eighths));
        if (candidate.width() < atLeast.width() || candidate.height() < atLeast.height())
            break;
        chosen = candidate;
    }
    return chosen;
}

Result<QImage> decodeJpeg(const QByteArray& jpeg, QSize atLeast)
{
    using R = Result<QImage>;
    const Result<JpegHeader> header = readJpegHeader(jpeg);
    if (!header.ok())
        return R::failure(header.error());
    const QSize size = jpegDecodeSize(header.value().size, atLeast);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return R::failure(QStringLiteral("图片太大，内存不足"));
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return R::failure(QStringLiteral("无法初始化 JPEG 解码器"));
    if (header.value().cmyk) {
        // TurboJPEG hands CMYK only over as CMYK; the light is worked out here.
        QByteArray cmyk(qsizetype(size.width()) * size.height() * 4, Qt::Uninitialized);
        if (tjDecompress2(handle.get(), bytesOf(jpeg), jpeg.size(), reinterpret_cast<uchar*>(cmyk.data()), size.width(),
                          size.width() * 4, size.height(), TJPF_CMYK, 0) != 0 &&
            !isHarmlessWarning(handle.get()))
            return R::failure(errorText(handle.get()));
        cmykToRgb32(cmyk, hasAdobeSegment(jpeg), image);
        return R::success(image);
    }
    // Format_RGB32 is B, G, R, X in memory on this platform.
    if (tjDecompress2(handle.get(), bytesOf(jpeg), jpeg.size(), image.bits(), size.width(), int(image.bytesPerLine()),
                      size.height(), TJPF_BGRX, 0) != 0 &&
        !isHarmlessWarning(handle.get()))
        return R::failure(failureReason(handle.get(), jpeg));
    return R::success(image);
}

Result<QByteArray> encodeJpeg(const QImage& image, int quality)
{
    using R = Result<QByteArray>;
    const QImage source = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    TjHandle handle(tjInitCompress());
    if (!handle)
        return R::failure(QStringLiteral("无法初始化 JPEG 编码器"));
    unsigned char* raw = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(handle.get(), source.constBits(), source.width(), int(source.bytesPerLine()), source.height(),
                               TJPF_BGRX, &raw, &size, TJSAMP_420, quality, 0);
    std::unique_ptr<unsigned char, BufferFree> buffer(raw);
    if (rc != 0)
        return R::failure(errorText(handle.get()));
    return R::success(QByteArray(reinterpret_cast<const char*>(buffer.get()), qsizetype(size)));
}

}  // namespace xc
