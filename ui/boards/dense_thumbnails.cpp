/*
 * Returns photo thumbnails rendered at a screen's density, decoding each photo once while its
 * result stays in a QCache whose costs are in KiB.
 */
#include "ui/boards/dense_thumbnails.h"

#include "photos/photo_rendering.h"

namespace xc::ui {

// The byte budget becomes KiB: the default 96 MiB gives a limit of 98304.
DenseThumbnails::DenseThumbnails(qint64 budgetBytes) : m_pictures(int(budgetBytes >> 10)) {}

QPixmap DenseThumbnails::picture(const QString& path, QSize size, qreal ratio)
{
    const QString key = QStringLiteral("%1|%2x%3@%4")
                          .arg(path, QString::number(size.width()), QString::number(size.height()), QString::number(ratio));
    if (const QPixmap* kept = m_pictures.object(key))
        return *kept;
    ++m_decodes;
    PhotoRenderRequest request;
    request.thumbnailSize = size;
    request.thumbnailRatio = ratio;
    const Result<RenderedPhoto> made = renderPhotoFile(path, request);
    auto* picture = new QPixmap(made.ok() ? QPixmap::fromImage(made.value().thumbnail) : QPixmap());
    picture->setDevicePixelRatio(ratio);
    const QPixmap out = *picture;
    // A 400×300 picture costs 468 KiB; a null picture costs 1, so failures are kept too. The copy
    // is taken first because insert may delete the object at once.
    m_pictures.insert(key, picture, std::max<qsizetype>(1, qsizetype(picture->width()) * picture->height() * 4 >> 10));
    return out;
}

}  // namespace xc::ui
