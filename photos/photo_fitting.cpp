/*
 * Gives the fitting geometry, slot-picture path and scratch paths of a photo row, and writes
 * fitted canvases. FittedPhotoBatch encodes each canvas as a JPEG into a QSaveFile beside its
 * target, and commit renames them all into place. writeFittedPhoto is a batch of one.
 * fitReplacementPhoto renders a replacement file for a row's slot, writes the scratch bitmap and
 * then the slot picture, and hands back the board thumbnail from the same decode.
 */
#include "photos/photo_fitting.h"

#include "core/album_model.h"
#include "core/file_ops.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/jpeg_codec.h"
#include "photos/photo_probe.h"
#include "photos/photo_rendering.h"
#include "templates/materialisation.h"

#include <QFileInfo>
#include <QSaveFile>

namespace xc {

namespace {

Status ensureParent(const QString& path) { return makeFolder(QFileInfo(path).absolutePath()); }

}  // namespace


FitGeometry importFitGeometry(const PhotoRecord& row, const AlbumSettings& settings)
{
    // Width and height are kept as text; text that does not parse reads as 0.
    return fitGeometry({row.width.toInt(), row.height.toInt()}, slotSizeOf(row.slotWidth, row.slotHeight),
                       settings.landscapeCrop, settings.portraitCrop);
}

QString fittedPhotoPath(const Workspace& workspace, const AlbumSettings& settings, const PhotoRecord& row)
{
    // The path follows the row's instance folder and slot name, so rows sharing an instance write
    // distinct files.
    return instanceFolderPath(workspace, row.templateFolder) + row.slotName + settings.ext2;
}

QString importScratchPath(const Workspace& workspace, const AlbumSettings& settings)
{
    return workspace.path(paths::templateWorkArea) + QStringLiteral("t_p_1") + settings.ext3;
}

QString replacementScratchPath(const Workspace& workspace)
{
    return workspace.path(paths::templateWorkArea) + QStringLiteral("t_p_1.bmp");
}

Status writeFittedPhoto(const QImage& canvas, const QString& path)
{
    FittedPhotoBatch one;
    if (Status added = one.add(canvas, path); !added.ok())
        return added;
    return one.commit();
}

FittedPhotoBatch::FittedPhotoBatch() = default;
FittedPhotoBatch::~FittedPhotoBatch() = default;  // uncommitted files are discarded

Status FittedPhotoBatch::add(const QImage& canvas, const QString& path)
{
    // Encoding comes before any file is opened, so a failed encode leaves nothing behind.
    const Result<QByteArray> jpeg = encodeJpeg(canvas, fittedJpegQuality);
    if (!jpeg.ok())
        return Status::failure(jpeg.error());
    if (Status parent = ensureParent(path); !parent.ok())
        return parent;
    auto file = std::make_unique<QSaveFile>(path);
    // A short write or a failed flush is caught here, so a full disk fails at add rather than at
    // commit.
    if (!file->open(QIODevice::WriteOnly) || file->write(jpeg.value()) != jpeg.value().size() || !file->flush())
        return fileNotWritten(path);
    // Files stay open in the batch until commit renames them.
    m_files.push_back(std::move(file));
    return Status::success();
}

Status FittedPhotoBatch::commit()
{
    // Files are committed in add order. At the first failure it returns, and the files not yet
    // committed stay in the batch.
    for (const std::unique_ptr<QSaveFile>& file : m_files) {
        if (!file->commit())
            return fileNotWritten(file->fileName());
    }
    // Clearing the list leaves nothing for the destructor to discard.
    m_files.clear();
    return Status::success();
}

Status writeScratchBitmap(const QImage& canvas, const QString& path)
{
    if (Status parent = ensureParent(path); !parent.ok())
        return parent;
    // QImage::save returns false when the bitmap cannot be written.
    return canvas.save(path, "BMP") ? Status::success() : fileNotWritten(path);
}

Result<QImage> fitReplacementPhoto(const AlbumModel& model, const Workspace& workspace, const QString& photoPath, qsizetype row,
                                   WithBoardThumbnail thumbnail)
{
    using R = Result<QImage>;
    const Result<LoadedPhoto> photo = loadPhotoFile(photoPath);
    if (!photo.ok())
        return R::failure(photo.error());
    const PhotoRecord& slotRow = model.photos[row];
    const QSize photoSize = photo.value().info.displayed;
    PhotoRenderRequest request;
    // The replacement geometry ignores the album's crop settings.
    request.fit = replacementFitGeometry(photoSize, slotSizeOf(slotRow.slotWidth, slotRow.slotHeight));
    if (thumbnail == WithBoardThumbnail::Yes)
        request.thumbnailSize = boardThumbnailSize(photoSize, model.settings);
    const Result<RenderedPhoto> rendered = renderPhoto(photoPath, photo.value(), request);
    if (!rendered.ok())
        return R::failure(rendered.error());
    // The scratch bitmap is written first; if that fails, the slot picture is left unchanged.
    if (Status scratch = writeScratchBitmap(rendered.value().canvas, replacementScratchPath(workspace)); !scratch.ok())
        return R::failure(scratch.error());
    if (Status fitted = writeFittedPhoto(rendered.value().canvas, fittedPhotoPath(workspace, model.settings, slotRow)); !fitted.ok())
        return R::failure(fitted.error());
    return R::success(rendered.value().thumbnail);
}

}  // namespace xc
