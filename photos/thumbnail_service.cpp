/*
 * Reads photo files, probes their JPEG size and EXIF orientation, and decodes them upright at no
 * more detail than the caller will show. loadPhotoFile chains readPhotoFile and probePhoto, so
 * callers get the bytes together with a PhotoInfo. decodeDisplayed uses that info to ask the codec
 * for a minimum size in stored orientation and then turns the result upright. photoThumbnail joins
 * these steps with fitInside and resampling. thumbnailOrFilePicture falls back to a drawn page
 * picture when any step fails. Every failure message names the file with native separators.
 */
#include "photos/thumbnail_service.h"

#include "core/failure_reasons.h"
#include "photos/exif_orientation.h"
#include "photos/image_resampling.h"
#include "photos/jpeg_codec.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace xc {

QString photoRejectedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("相片文件无法解码：%1（%2）").arg(QDir::toNativeSeparators(path), reason);
}

Result<QByteArray> readPhotoFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(
            QStringLiteral("无法读取相片文件：%1（%2）").arg(QDir::toNativeSeparators(path), readFailureText(path, file.errorString())));
    return Result<QByteArray>::success(file.readAll());
}

Result<PhotoInfo> probePhoto(const QString& path, const QByteArray& jpeg)
{
    const Result<QSize> size = readJpegSize(jpeg);
    // A size that cannot be read rejects the file, with readJpegSize's reason wrapped in the
    // message that names the file.
    if (!size.ok())
        return Result<PhotoInfo>::failure(photoRejectedMessage(path, size.error()));
    PhotoInfo info;
    info.decoded = size.value();
    info.exifOrientation = exifOrientation(jpeg);
    // displayed is the size after orientation: a photo stored as 4000×3000 with an axis-swapping
    // orientation is shown as 3000×4000.
    info.displayed = displayedSize(info.decoded, info.exifOrientation);
    return Result<PhotoInfo>::success(info);
}

Result<PhotoInfo> probePhotoFile(const QString& path)
{
    const Result<LoadedPhoto> photo = loadPhotoFile(path);
    // The whole file is read, but only its info is kept; the bytes are dropped.
    return photo.ok() ? Result<PhotoInfo>::success(photo.value().info) : Result<PhotoInfo>::failure(photo.error());
}

Result<LoadedPhoto> loadPhotoFile(const QString& path)
{
    Result<QByteArray> bytes = readPhotoFile(path);
    if (!bytes.ok())
        return Result<LoadedPhoto>::failure(bytes.error());
    const Result<PhotoInfo> info = probePhoto(path, bytes.value());
    if (!info.ok())
        return Result<LoadedPhoto>::failure(info.error());
    return Result<LoadedPhoto>::success(LoadedPhoto{std::move(bytes.value()), info.value()});
}

Result<QImage> decodeDisplayed(const QString& path, const QByteArray& jpeg, const PhotoInfo& info, QSize atLeast)
{
    // atLeast is given in displayed orientation while the codec works in stored orientation. For
    // an axis-swapping orientation, asking for 300×400 shown therefore asks the decoder for
    // 400×300.
    const QSize storedAtLeast = swapsAxes(info.exifOrientation) ? atLeast.transposed() : atLeast;
    const Result<QImage> decoded = decodeJpeg(jpeg, storedAtLeast);
    if (!decoded.ok())
        return Result<QImage>::failure(photoRejectedMessage(path, decoded.error()));
    return Result<QImage>::success(applyOrientation(decoded.value(), info.exifOrientation));
}

QSize fitInside(QSize picture, QSize box)
{
    // Sides below 1 count as 1, so neither division can divide by zero. The 64-bit products keep
    // large pictures and boxes from overflowing int.
    const qint64 w = std::max(1, picture.width()), h = std::max(1, picture.height());
    // Whole numbers, products first: the wider side takes the box, the other follows.
    if (w * box.height() >= h * box.width())
        return {box.width(), int(std::max<qint64>(1, h * box.width() / w))};
    // Otherwise the height takes the box: 3000×4000 in a 200×200 box gives 150×200, while
    // 4000×3000 gives 200×150. Either result side is at least 1.
    return {int(std::max<qint64>(1, w * box.height() / h)), box.height()};
}

Result<QImage> photoThumbnail(const QString& path, QSize box)
{
    const Result<LoadedPhoto> photo = loadPhotoFile(path);
    if (!photo.ok())
        return Result<QImage>::failure(photo.error());
    // The final size is fixed before decoding, so the decode need only cover it; resampled then
    // makes that exact size.
    const QSize size = fitInside(photo.value().info.displayed, box);
    const Result<QImage> displayed = decodeDisplayed(path, photo.value().jpeg, photo.value().info, size);
    if (!displayed.ok())
        return displayed;
    return Result<QImage>::success(resampled(displayed.value(), size));
}

QImage thumbnailOrFilePicture(const QString& path, QSize box)
{
    const Result<QImage> thumbnail = photoThumbnail(path, box);
    // Any read or decode failure gives the generic picture instead, so the caller always gets a
    // box-sized image and never the error.
    return thumbnail.ok() ? thumbnail.value() : genericFilePicture(box);
}

QImage genericFilePicture(QSize box)
{
    // The transparent background means only the drawn page covers whatever the picture is shown
    // on.
    QImage picture(box, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A page with a folded corner, centred, three quarters of the box high.
    const qreal h = box.height() * 0.75, w = h * 0.75;
    const QRectF page((box.width() - w) / 2, (box.height() - h) / 2, w, h);
    // The fold is 30% of the page width. The outline cuts that corner off diagonally, and the
    // corner path fills the folded triangle in a darker grey.
    const qreal fold = w * 0.3;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(120, 120, 120), std::max(1.0, w / 40)));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    painter.setBrush(QColor(210, 210, 210));
    painter.drawPath(corner);
    return picture;
}

}  // namespace xc
