#include "bench/thumbnailed_album.h"

#include "core/album_model.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"

#include <QColor>
#include <QDir>
#include <QImage>

namespace xc::bench {

PhotoRecord singlePhotoRow(int number)
{
    PhotoRecord photo;
    const QString n = QString::number(number);
    photo.seq = n;
    photo.path = QStringLiteral("/photos/IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
    photo.name = QStringLiteral("IMG_%1").arg(number, 4, 10, QLatin1Char('0'));
    photo.ext = QStringLiteral(".jpg");
    photo.width = QStringLiteral("4000");
    photo.height = QStringLiteral("3000");
    photo.orientation = kw::landscapePhoto;
    photo.templateFolder = n;
    photo.templatePhotoCount = QStringLiteral("1");
    photo.slotName = QStringLiteral("picture_1");
    photo.thumbDone = kw::done;
    photo.cropDone = kw::done;
    return photo;
}

void fillThumbnailedAlbum(AlbumModel& model, const Workspace& workspace, int photoCount)
{
    QDir().mkpath(workspace.path(paths::photoThumbnails));
    QImage thumbnail(158, 118, QImage::Format_RGB32);
    for (int i = 0; i < photoCount; ++i) {
        model.photos.append(singlePhotoRow(i + 1));
        thumbnail.fill(QColor::fromHsv(i * 7 % 360, 150, 210));
        thumbnail.save(boardThumbnailPath(workspace, model.settings, i + 1));
    }
    model.settings.templateCounter = QString::number(photoCount);
}

}  // namespace xc::bench
