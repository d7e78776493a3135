/*
 * Fills an album with single-photo rows and writes a plain 158 × 118 board thumbnail for each, its
 * hue stepping 7 degrees per photo. It then sets the template counter to the photo count, as an
 * import of that many single-photo groups would.
 */
#include "bench/thumbnailed_album.h"

#include "core/album_model.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"

#include <QColor>
#include <QDir>
#include <QImage>

namespace xc::bench {

void fillThumbnailedAlbum(AlbumModel& model, const Workspace& workspace, int photoCount)
{
    QDir().mkpath(workspace.path(paths::photoThumbnails));
    QImage thumbnail(158, 118, QImage::Format_RGB32);
    for (int i = 0; i < photoCount; ++i) {
        model.photos.append(singlePhotoRow(i + 1));
        thumbnail.fill(QColor::fromHsv(i * 7 % 360, 150, 210));
        // Thumbnails are numbered from 1, the same as the rows' seq and template folders.
        thumbnail.save(boardThumbnailPath(workspace, model.settings, i + 1));
    }
    model.settings.templateCounter = QString::number(photoCount);
}

}  // namespace xc::bench
