/*
 * Turns one photo into the pictures a render request asks for. renderPhoto first works out the
 * smallest size that covers both the fitted canvas and the screen-scaled thumbnail, and decodes
 * the photo once through decodeDisplayed at that size. It then hands the same upright image to
 * fittedCanvas and to framedThumbnail. renderPhotoFile only reads and probes the file first.
 */
#include "photos/photo_rendering.h"

#include "photos/image_resampling.h"
#include "photos/thumbnail_service.h"

#include <QPainter>

namespace xc {

namespace {

constexpr int thumbnailBorder = 4;

}  // namespace

QImage fittedCanvas(const QImage& displayed, const FitGeometry& geometry)
{
    // The scaled photo may overhang the canvas, so only the part inside it is resampled. When that
    // part covers the canvas no black background is painted: a 1200×800 photo on a 1000×800 canvas
    // gives a visible 1000×800, which is returned as is.
    const QSize visible = geometry.scaled.boundedTo(geometry.canvas);
    const QImage photo = resampled(displayed, geometry.scaled, visible);
    if (visible == geometry.canvas)
        return photo;
    QImage canvas(geometry.canvas, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, photo);
    return canvas;
}

QImage framedThumbnail(const QImage& displayed, QSize size, qreal ratio)
{
    // For example, size 160×120 at ratio 1.5 gives a 240×180 photo with a border of 6, so the
    // panel is 252×192. A zero size still yields a 1×1 photo.
    const QSize photo = (QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1));
    const int border = qRound(thumbnailBorder * ratio);
    QImage panel(photo + QSize(2 * border, 2 * border), QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    painter.drawImage(border, border, resampled(displayed, photo));
    return panel;
}

Result<RenderedPhoto> renderPhotoFile(const QString& path, const PhotoRenderRequest& request)
{
    const Result<LoadedPhoto> photo = loadPhotoFile(path);
    if (!photo.ok())
        return Result<RenderedPhoto>::failure(photo.error());
    return renderPhoto(path, photo.value(), request);
}

Result<RenderedPhoto> renderPhoto(const QString& path, const LoadedPhoto& photo, const PhotoRenderRequest& request)
{
    using R = Result<RenderedPhoto>;
    // Starting from 1×1 keeps the decode target non-empty even when the request asks for neither
    // picture.
    QSize needed(1, 1);
    if (request.fit)
        needed = needed.expandedTo(request.fit->scaled);
    if (request.thumbnailSize)
        needed = needed.expandedTo((QSizeF(*request.thumbnailSize) * request.thumbnailRatio).toSize());
    const Result<QImage> displayed = decodeDisplayed(path, photo.jpeg, photo.info, needed);
    if (!displayed.ok())
        return R::failure(displayed.error());

    RenderedPhoto out;
    if (request.fit)
        out.canvas = fittedCanvas(displayed.value(), *request.fit);
    if (request.thumbnailSize)
        out.thumbnail = framedThumbnail(displayed.value(), *request.thumbnailSize, request.thumbnailRatio);
    return R::success(out);
}

}  // namespace xc
