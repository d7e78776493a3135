/*
 * Names the kinds of referenced file, both for people and for machine-read listings, and lists the
 * referenced files of an album that are not regular files now.
 */
#include "core/album_references.h"

#include <QFileInfo>
#include <QSet>

namespace xc {

QString referenceKindName(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Photo: return QStringLiteral("相片");
    case ReferenceKind::Song: return QStringLiteral("音乐");
    case ReferenceKind::Lyrics: return QStringLiteral("歌词");
    case ReferenceKind::KaraokeScript: return QStringLiteral("卡拉OK歌词");
    case ReferenceKind::EffectPicture: return QStringLiteral("画面特效图片");
    case ReferenceKind::IntroVideo: return QStringLiteral("片头视频");
    }
    // An enum value outside the listed kinds gets an empty name.
    return {};
}

QString referenceKindId(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Photo: return QStringLiteral("photo");
    case ReferenceKind::Song: return QStringLiteral("song");
    case ReferenceKind::Lyrics: return QStringLiteral("lyrics");
    case ReferenceKind::KaraokeScript: return QStringLiteral("karaokeScript");
    case ReferenceKind::EffectPicture: return QStringLiteral("effectPicture");
    case ReferenceKind::IntroVideo: return QStringLiteral("introVideo");
    }
    return {};
}

QList<ReferencedFile> missingFiles(const AlbumModel& album)
{
    QList<ReferencedFile> out;
    QSet<QString> seen;
    forEachReferencedFile(album, [&](ReferenceKind kind, const QString& path) {
        // Only missing paths enter `seen`, so each missing path is reported once, under the kind
        // of its first visit; a path that exists is checked again on every visit.
        if (!seen.contains(path) && !QFileInfo(path).isFile()) {
            seen.insert(path);
            out.append({kind, path});
        }
    });
    return out;
}

}  // namespace xc
