/*
 * Builds the side panel's preview of a selected row. A photo is shown from the photo file itself,
 * fitted into the box at the screen's pixel ratio, but only once its board picture exists. A song
 * or lyrics row shows its board tile read from disk. A row out of range or a tile that cannot be
 * read gives an empty preview.
 */
#include "ui/shell/side_preview.h"

#include "audio/board_thumbnails.h"
#include "core/album_model.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/thumbnail_service.h"

#include <QFile>
#include <QImageReader>

namespace xc::ui {

SidePreview sidePreviewOf(const AlbumModel& model, const Workspace& workspace, BoardKind board, qsizetype selectedRow,
                          QSize box, qreal ratio)
{
    if (board == BoardKind::Photos) {
        // A photo whose board picture is not made yet is not shown either.
        if (selectedRow < 0 || selectedRow >= model.photos.count()
            || !QFile::exists(boardThumbnailPath(workspace, model.settings, selectedRow + 1)))
            return {};
        const PhotoRecord& photo = model.photos[selectedRow];
        const QSize fitted = fitInside(QSize(photo.width.toInt(), photo.height.toInt()), box);
        // The photo is fitted in logical pixels and read at ratio times that size. Setting the
        // ratio back makes it fill the fitted logical size sharply.
        QImage picture = thumbnailOrFilePicture(photo.path, fitted * ratio);
        picture.setDevicePixelRatio(ratio);
        return {QStringLiteral("        相片缩略图预览"), picture};
    }
    const bool music = board == BoardKind::Music;
    if (selectedRow < 0 || selectedRow >= (music ? model.music.count() : model.lyrics.count()))
        return {};
    QImageReader reader(boardThumbnailPath(workspace, model.settings, music ? AudioBoard::Music : AudioBoard::Lyrics, selectedRow + 1));
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return {music ? QStringLiteral("        音乐缩略图预览") : QStringLiteral("        歌词缩略图预览"), picture};
}

}  // namespace xc::ui
