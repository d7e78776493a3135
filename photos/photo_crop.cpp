/*
 * Reads and writes the crop a photo row keeps as "x,y,w,h,turns" text, keeps a crop inside the
 * turned photo with its slot's aspect, and cuts decoded pictures by it. cropForSlot reads a row's
 * crop and, when its shape no longer matches the slot, rebuilds it through cropAround, which sizes
 * it and hands it to clampedCrop for placing. fittedRowPicture loads the photo, decodes it only as
 * large as the fitted slot needs, then turns, cuts and fits it. setPhotoCrops runs that for each
 * changed row into one FittedPhotoBatch and writes the crop texts into the model only after the
 * batch commits.
 */
#include "photos/photo_crop.h"

#include "core/album_model.h"
#include "photos/fitting_geometry.h"
#include "photos/photo_fitting.h"
#include "photos/photo_rendering.h"
#include "photos/thumbnail_service.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace xc {

PhotoCrop photoCropOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Any count other than five parts, an empty text included (it splits into one part), gives the
    // empty crop.
    if (parts.size() != 5)
        return {};
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return {};
    }
    // Turns are folded into 0…3 even when negative: -1 gives ((-1 % 4) + 4) % 4 = 3, and 5 gives
    // 1.
    return PhotoCrop{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), ((numbers[4] % 4) + 4) % 4};
}

QString photoCropText(const PhotoCrop& crop)
{
    // An empty crop writes an empty text, which photoCropOf reads back as no crop.
    if (crop.isEmpty())
        return {};
    return QStringLiteral("%1,%2,%3,%4,%5").arg(crop.rect.x()).arg(crop.rect.y()).arg(crop.rect.width()).arg(crop.rect.height()).arg(crop.turns);
}

QSize turnedSize(QSize displayed, int turns)
{
    // Odd turns swap the sides: 4000×3000 turned once is 3000×4000.
    return turns % 2 ? displayed.transposed() : displayed;
}

QSize cropAspectOf(const PhotoRecord& row)
{
    const QSize slot = slotSizeOf(row.slotWidth, row.slotHeight);
    // A slot with a side of zero or less falls back to the screen size as the aspect.
    return slot.width() > 0 && slot.height() > 0 ? slot : QSize(screenWidth, screenHeight);
}

PhotoCrop cropAround(QSize displayed, int turns, QSize aspect, QPointF centre, double scale)
{
    const QSize photo = turnedSize(displayed, turns);
    const QSize largest = aspect.scaled(photo, Qt::KeepAspectRatio);
    // Scale is kept in 0.05…1, so a crop is at least a twentieth of the largest one and never
    // larger than it. For example, photo 4000×3000 and aspect 16×9 give largest 4000×2250, and
    // scale 0.5 gives 2000×1125.
    const double s = std::clamp(scale, 0.05, 1.0);
    const QSize size(std::max(1, int(std::lround(largest.width() * s))), std::max(1, int(std::lround(largest.height() * s))));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(centre.toPoint());
    return clampedCrop(displayed, PhotoCrop{rect, turns}, aspect);
}

PhotoCrop clampedCrop(QSize displayed, const PhotoCrop& crop, QSize aspect)
{
    const QSize photo = turnedSize(displayed, crop.turns);
    const QSize largest = aspect.scaled(photo, Qt::KeepAspectRatio);
    // The size keeps the aspect (by its width) and fits the photo; then the place keeps it inside.
    const int width = std::clamp(crop.rect.width(), 1, largest.width());
    // Height is derived from the clamped width: width 1000 with aspect 16×9 gives 562.5, rounded
    // to 563.
    const int height = std::clamp(int(std::lround(double(width) * aspect.height() / aspect.width())), 1, photo.height());
    // Width is at most largest.width, which fits the photo, so this range never runs backwards.
    const int left = std::clamp(crop.rect.x(), 0, photo.width() - width);
    const int top = std::clamp(crop.rect.y(), 0, photo.height() - height);
    return PhotoCrop{QRect(left, top, width, height), crop.turns};
}

QImage croppedPicture(const QImage& displayed, QSize fullSize, const PhotoCrop& crop)
{
    // The picture is turned even when the rect is empty, so an uncut photo still shows its turns.
    const QImage turned = crop.turns ? displayed.transformed(QTransform().rotate(90.0 * crop.turns)) : displayed;
    if (crop.isEmpty())
        return turned;
    const QSize full = turnedSize(fullSize, crop.turns);
    // The crop is in full-size pixels and the decode may be smaller. Full 4000×3000 decoded at
    // 1000×750 gives 0.25, so (400,200,2000,1125) becomes (100,50,500,281).
    const double sx = double(turned.width()) / full.width();
    const double sy = double(turned.height()) / full.height();
    const QRect scaled(int(std::floor(crop.rect.x() * sx)), int(std::floor(crop.rect.y() * sy)),
                       std::max(1, int(std::lround(crop.rect.width() * sx))), std::max(1, int(std::lround(crop.rect.height() * sy))));
    // Rounding can push the scaled rect past the edge, so it is cut to the picture first.
    return turned.copy(scaled.intersected(turned.rect()));
}

PhotoCrop cropForSlot(const PhotoRecord& row)
{
    const PhotoCrop crop = photoCropOf(row.crop);
    const QSize aspect = cropAspectOf(row);
    // The shape matches when the cross products agree: 1600×900 against 16×9 gives 14400 on both
    // sides.
    if (crop.isEmpty() || crop.rect.width() * aspect.height() == crop.rect.height() * aspect.width())
        return crop;
    const QSize displayed(row.width.toInt(), row.height.toInt());
    const QSize turned = turnedSize(displayed, crop.turns);
    // Share and whole are the linear share of the photo's area taken by the old crop and by the
    // largest crop of the new aspect. For turned 4000×3000 and an old 2000×1500 crop, share is
    // 0.5. For 16×9, whole is sqrt(9e6/12e6) ≈ 0.866. The ratio 0.577 gives about 2309×1299, the
    // same area around the same centre.
    const double share = std::sqrt(double(crop.rect.width()) * crop.rect.height() / (double(turned.width()) * turned.height()));
    const QSize largest = aspect.scaled(turned, Qt::KeepAspectRatio);
    const double whole = std::sqrt(double(largest.width()) * largest.height() / (double(turned.width()) * turned.height()));
    return cropAround(displayed, crop.turns, aspect, QRectF(crop.rect).center(), share / whole);
}

namespace {

QSize scaledBy(QSize size, double factor)
{
    // Each side is kept at least one pixel.
    return QSize(std::max(1, int(std::lround(size.width() * factor))), std::max(1, int(std::lround(size.height() * factor))));
}

}  // namespace

Result<QImage> fittedRowPicture(const AlbumModel& model, const PhotoRecord& photo, double scale)
{
    using R = Result<QImage>;
    const PhotoCrop crop = cropForSlot(photo);
    const Result<LoadedPhoto> loaded = loadPhotoFile(photo.path);
    if (!loaded.ok())
        return R::failure(loaded.error());
    const QSize full = loaded.value().info.displayed;
    const QSize turnedFull = turnedSize(full, crop.turns);
    // Without a crop, the fitted part is the whole turned photo.
    const QSize shown = crop.isEmpty() ? turnedFull : crop.rect.size();
    const FitGeometry slotFit = fitGeometry(shown, slotSizeOf(photo.slotWidth, photo.slotHeight), model.settings.landscapeCrop,
                                            model.settings.portraitCrop);
    // A preview scale shrinks both the fitted picture and its canvas.
    const FitGeometry fit = scale == 1.0 ? slotFit : FitGeometry{scaledBy(slotFit.scaled, scale), scaledBy(slotFit.canvas, scale)};
    // Decoded large enough that the cut part still covers the slot.
    const QSize needed(int(std::ceil(double(fit.scaled.width()) * turnedFull.width() / shown.width())),
                       int(std::ceil(double(fit.scaled.height()) * turnedFull.height() / shown.height())));
    const Result<QImage> displayed =
        decodeDisplayed(photo.path, loaded.value().jpeg, loaded.value().info, turnedSize(needed, crop.turns).boundedTo(full));
    if (!displayed.ok())
        return R::failure(displayed.error());
    return R::success(fittedCanvas(croppedPicture(displayed.value(), full, crop), fit));
}

Status setPhotoCrops(AlbumModel& model, const Workspace& workspace, const QMap<qsizetype, PhotoCrop>& crops)
{
    FittedPhotoBatch pictures;
    for (auto it = crops.cbegin(); it != crops.cend(); ++it) {
        // The fit works on a copy, so the model keeps its old crops until everything is written.
        PhotoRecord cropped = model.photos[it.key()];
        // An empty crop becomes empty text, so the row is fitted from the whole photo.
        cropped.crop = photoCropText(it.value());
        const Result<QImage> canvas = fittedRowPicture(model, cropped);
        if (!canvas.ok())
            return Status::failure(canvas.error());
        if (Status added = pictures.add(canvas.value(), fittedPhotoPath(workspace, model.settings, cropped)); !added.ok())
            return added;
    }
    if (Status committed = pictures.commit(); !committed.ok())
        return committed;
    // Crop texts are written to the model only after every picture is committed.
    for (auto it = crops.cbegin(); it != crops.cend(); ++it)
        model.photos[it.key()].crop = photoCropText(it.value());
    return Status::success();
}

}  // namespace xc
