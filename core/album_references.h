#pragma once

#include "core/album_model.h"

#include <QList>
#include <QString>

#include <type_traits>

namespace xc {

// The kinds of file an album refers to by path (column or setting), for messages and listings.
enum class ReferenceKind { Photo, Song, Lyrics, KaraokeScript, EffectPicture, IntroVideo };

QString referenceKindName(ReferenceKind kind);  // "相片", "音乐", …
QString referenceKindId(ReferenceKind kind);    // "photo", "song", … for machine-read listings

// Calls `visit(kind, path)` for every file path the album holds, in table order; `path` is a
// reference into the album, so a visitor of a non-const album may point it elsewhere. Empty
// paths (no intro video) are not visited. Template packages are not the user's files: they come
// with the installed templates.
template <typename Album, typename Visit>
    requires std::is_same_v<std::remove_const_t<Album>, AlbumModel>
void forEachReferencedFile(Album& album, Visit&& visit)
{
    const auto each = [&](auto& table, ReferenceKind kind) {
        for (auto& row : table) {
            if (!row.path.isEmpty())
                visit(kind, row.path);
        }
    };
    each(album.photos, ReferenceKind::Photo);
    each(album.music, ReferenceKind::Song);
    each(album.lyrics, ReferenceKind::Lyrics);
    each(album.karaoke, ReferenceKind::KaraokeScript);
    each(album.pictureEffects, ReferenceKind::EffectPicture);
    if (!album.settings.introVideo.isEmpty())
        visit(ReferenceKind::IntroVideo, album.settings.introVideo);
}

struct ReferencedFile {
    ReferenceKind kind;
    QString path;
};

// The referenced files that do not exist as regular files now, one per path.
QList<ReferencedFile> missingFiles(const AlbumModel& album);

}  // namespace xc
