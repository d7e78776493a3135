/*
 * Builds and removes a throwaway preview tree for one photo's template. prepare wipes the preview
 * root, makes the folders, copies the closing movie and the instance movie, and writes the slot
 * pictures scaled down for the preview. writeStartPicture or writeDesignedStartPicture then places
 * the opening picture in "pic/". m_instanceMovie is set only by prepare, so instanceMoviePath is
 * empty until prepare has run.
 */
#include "render/photo_preview_area.h"

#include "core/album_model.h"
#include "core/failure_reasons.h"
#include "core/file_ops.h"
#include "core/workspace.h"
#include "photos/photo_fitting.h"
#include "render/start_picture.h"
#include "templates/materialisation.h"

#include <QFile>
#include <QImageReader>

namespace xc {

namespace {

Status copyFile(const QString& from, const QString& to)
{
    // A missing source is reported as a missing template file. The target is removed first because
    // QFile::copy does not overwrite an existing file.
    if (!QFile::exists(from))
        return Status::failure(QStringLiteral("找不到模板文件：%1").arg(from));
    QFile::remove(to);
    return QFile::copy(from, to) ? Status::success() : fileNotWritten(to);
}

}  // namespace

QSize PhotoPreviewArea::previewPictureSize(QSize fitted, qreal ratio)
{
    // Each axis is scaled by the ratio of the preview size to the canvas. At ratio 1 a 960 × 540
    // picture gives 400 × 225, and at ratio 2 it gives 800 × 450. At ratio 3 a 1920 × 1080 picture
    // would give 2400 × 1350, which boundedTo caps at 1920 × 1080. The qint64 products keep the
    // multiplication from overflowing int.
    const QSize preview = (QSizeF(previewSize) * ratio).toSize();
    return QSize(int(qint64(fitted.width()) * preview.width() / 1920), int(qint64(fitted.height()) * preview.height() / 1080))
        .boundedTo(fitted);
}

PhotoPreviewArea::PhotoPreviewArea(const Workspace& workspace, const AlbumSettings& settings)
    : m_workspace(workspace), m_settings(settings), m_root(workspace.path(paths::previewArea))
{
}

QString PhotoPreviewArea::closingMoviePath() const
{
    return m_root + QStringLiteral("tp_wjj/wj_yl_xg_zuihou/wj_yl_xg_zuihou") + m_settings.ext1;
}

Status PhotoPreviewArea::prepare(const AlbumModel& model, qsizetype row, qreal ratio)
{
    const PhotoRecord& photo = model.photos[row];
    const QString instance = photo.templateFolder;
    const QString instanceFolder = m_root + QStringLiteral("tp_wjj/wj_yl_xg") + instance + QLatin1Char('/');
    m_instanceMovie = instanceFolder + QStringLiteral("wj_yl_xg_") + instance + m_settings.ext1;

    // The whole preview root is wiped each time, so no files from a previous photo are left
    // behind.
    deleteTree(m_workspace, m_workspace.path(paths::previewRoot));
    for (const QString& folder : {m_root + QStringLiteral("pic/"), m_root + QStringLiteral("tp_wjj/wj_yl_xg_zuihou/"), instanceFolder})
        if (Status made = makeFolder(folder); !made.ok())
            return made;
    // Qualified to call the free function of this name, not the member that returns the copy's
    // path.
    if (Status copied = copyFile(xc::closingMoviePath(m_workspace, m_settings), closingMoviePath()); !copied.ok())
        return copied;
    const QString albumFolder = instanceFolderPath(m_workspace, instance);
    if (Status copied = copyFile(albumFolder + instanceMovieName(instance, m_settings.ext1), m_instanceMovie); !copied.ok())
        return copied;

    // A count that is not a number converts to 0, and then no slot pictures are written.
    const int slots = photo.templatePhotoCount.toInt();
    for (int k = 1; k <= slots; ++k) {
        const QString name = QStringLiteral("picture_%1").arg(k) + m_settings.ext2;
        if (!QFile::exists(albumFolder + name))
            continue;  // an empty slot stays empty, as in the album
        // Fitted pictures are JPEG under another extension: read them by their content.
        QImageReader reader(albumFolder + name);
        reader.setDecideFormatFromContent(true);
        const QImage fitted = reader.read();
        if (fitted.isNull())
            return Status::failure(QStringLiteral("无法读取相片文件：%1（%2）").arg(albumFolder + name, pictureReadFailureText(albumFolder + name, reader.errorString())));
        // The size is computed per axis, hence IgnoreAspectRatio; expandedTo keeps at least one
        // pixel when a tiny picture rounds to zero, e.g. 2 × 800 / 1920 gives 0.
        const QImage scaled = fitted.scaled(previewPictureSize(fitted.size(), ratio).expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
        if (Status written = writeFittedPhoto(scaled, instanceFolder + name); !written.ok())
            return written;
    }
    return Status::success();
}

Status PhotoPreviewArea::writeStartPicture(const QImage& picture) const
{
    return StartPicture(m_root + QStringLiteral("pic/"), m_settings).write(picture);
}

Status PhotoPreviewArea::writeDesignedStartPicture(QSize size) const
{
    const Result<QImage> designed = StartPicture::designed(m_workspace, size);
    if (designed.ok())
        return writeStartPicture(designed.value());
    // The reason the designed picture failed is dropped here; only the black fallback is written.
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    return writeStartPicture(black);
}

void PhotoPreviewArea::remove() const
{
    deleteTree(m_workspace, m_workspace.path(paths::previewRoot));
}

}  // namespace xc
