#include "photos/missing_files_skipping.h"

#include "audio/karaoke_rows.h"
#include "audio/lrc_reader.h"
#include "audio/music_lyrics_deletion.h"
#include "core/album_model.h"
#include "core/missing_files.h"
#include "effects/picture_effects.h"
#include "photos/photo_deletion.h"

#include <QFileInfo>

namespace xc {

namespace {

bool isMissing(const QString& path) { return !path.isEmpty() && !QFileInfo(path).isFile(); }

// Runs `leave(row)` for every row of `table` whose file is missing, last row first so the rows
// still to come keep their numbers; `leave` says whether the row left.
template <typename Table, typename Leave>
QList<ReferencedFile> leaveRows(const Table& table, ReferenceKind kind, Leave&& leave)
{
    QList<ReferencedFile> left;
    for (qsizetype row = table.count() - 1; row >= 0; --row) {
        const QString path = table[row].path;
        if (isMissing(path) && leave(row))
            left.prepend({kind, path});
    }
    return left;
}

}  // namespace

QList<ReferencedFile> leaveOutMissingFiles(AlbumModel& album, const Workspace& workspace, RandomSource& random)
{
    QList<ReferencedFile> leftOut;
    leftOut << leaveRows(album.photos, ReferenceKind::Photo, [&](qsizetype row) {
        return deletePhoto(album, workspace, row) == DeletionOutcome::Deleted
            || refillWithRandomAlbumPhoto(album, workspace, row, random).ok();
    });
    leftOut << leaveRows(album.music, ReferenceKind::Song, [&](qsizetype row) {
        deleteSong(album, workspace, row);
        return true;
    });
    // The timed lines are the lyrics board's; it reads them again for the opened album.
    LrcTimedLines timedLines;
    leftOut << leaveRows(album.lyrics, ReferenceKind::Lyrics, [&](qsizetype row) {
        deleteLyrics(album, workspace, row, timedLines);
        return true;
    });
    leftOut << leaveRows(album.karaoke, ReferenceKind::KaraokeScript, [&](qsizetype row) {
        deleteKaraokeRows(album, {row});
        return true;
    });
    leftOut << leaveRows(album.pictureEffects, ReferenceKind::EffectPicture,
                         [&](qsizetype row) { return deletePictureEffect(album.pictureEffects, int(row)).ok(); });
    if (isMissing(album.settings.introVideo)) {
        leftOut.append({ReferenceKind::IntroVideo, album.settings.introVideo});
        album.settings.introVideo.clear();
        album.settings.introFrames = 0;
        album.settings.musicFromStart = false;
    }
    return leftOut;
}

QString leftOutMessage(const QList<ReferencedFile>& leftOut)
{
    return leftOut.isEmpty() ? QString() : QStringLiteral("已略去：") + namedFiles(leftOut);
}

}  // namespace xc
