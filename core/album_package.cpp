#include "core/album_package.h"

#include "core/album_file.h"
#include "core/album_references.h"
#include "core/zip_handle.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace xc {

namespace {

QString packageFailure(const QString& path, const QString& why)
{
    return QStringLiteral("无法打包相册“%1”：%2").arg(QDir::toNativeSeparators(path), why);
}

QString folderOf(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Photo: return QStringLiteral("photos");
    case ReferenceKind::Song: return QStringLiteral("music");
    case ReferenceKind::Lyrics: return QStringLiteral("lyrics");
    case ReferenceKind::KaraokeScript: return QStringLiteral("karaoke");
    case ReferenceKind::EffectPicture: return QStringLiteral("effects");
    case ReferenceKind::IntroVideo: return QStringLiteral("intro");
    }
    return {};
}

// A backslash reads as a folder separator and "x:" as a drive on other systems; unpacking
// refuses both.
QString plainName(QString name)
{
    return name.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
}

// Where each referenced file goes in the package: its kind's folder and its own name, with
// " (2)", " (3)", … before the suffix when two files share a name (ignoring case, so the package
// also unpacks whole on a disk that ignores it).
QHash<QString, QString> placesInPackage(const AlbumModel& album)
{
    QHash<QString, QString> places;
    QSet<QString> taken;
    forEachReferencedFile(album, [&](ReferenceKind kind, const QString& path) {
        if (places.contains(path))
            return;
        const QFileInfo file(plainName(QFileInfo(path).fileName()));
        const QString folder = folderOf(kind) + QLatin1Char('/');
        QString name = folder + file.fileName();
        for (int n = 2; taken.contains(name.toLower()); ++n) {
            name = folder + file.completeBaseName() + QStringLiteral(" (%1)").arg(n);
            if (!file.suffix().isEmpty())
                name += QLatin1Char('.') + file.suffix();
        }
        taken.insert(name.toLower());
        places.insert(path, name);
    });
    return places;
}

// Pictures, songs and videos are compressed already: stored as they are, packing runs at disk
// speed and the package is no larger.
bool isCompressedMedia(const QString& name)
{
    static const QSet<QString> suffixes{
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp"),
        QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("ogg"), QStringLiteral("mp4"),
        QStringLiteral("m4v"), QStringLiteral("avi"), QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("mkv"),
        QStringLiteral("mov"), QStringLiteral("wmv"), QStringLiteral("flv"), QStringLiteral("webm"),
    };
    return suffixes.contains(QFileInfo(name).suffix().toLower());
}

struct Reporter {
    Progress& progress;
    int done = 0;
};
constexpr int progressSteps = 1000;

}  // namespace

Status writeAlbumPackage(const AlbumModel& album, const QString& packagePath, Progress& progress)
{
    const QFileInfo target(packagePath);
    const QString path = target.absoluteFilePath();
    if (target.isDir())
        return Status::failure(packageFailure(path, QStringLiteral("这是一个文件夹")));
    if (const QList<ReferencedFile> missing = missingFiles(album); !missing.isEmpty()) {
        QStringList lines{packageFailure(path, QStringLiteral("以下文件找不到了，请先删除或重新添加它们："))};
        for (const ReferencedFile& file : missing)
            lines << QStringLiteral("• %1“%2”").arg(referenceKindName(file.kind), QDir::toNativeSeparators(file.path));
        return Status::failure(lines.join(QLatin1Char('\n')));
    }

    // The album inside refers to each file within the package file itself: a path no file can
    // have (a file is not a folder), so an unpacked album always finds its files by their
    // relative paths beside it, never the originals.
    const QHash<QString, QString> places = placesInPackage(album);
    AlbumModel packed = album;
    forEachReferencedFile(packed, [&](ReferenceKind, QString& file) { file = path + QLatin1Char('/') + places.value(file); });
    const QList<AlbumFileEntry> originals = albumFileEntries(album, target.absolutePath());
    QList<AlbumFileEntry> entries;
    for (const AlbumFileEntry& original : originals) {
        const QString place = places.value(original.path);
        entries.append({path + QLatin1Char('/') + place, place, original.stamp});
    }
    const QByteArray albumText = albumFileText(packed, entries);
    const QString stem = plainName(target.completeBaseName());
    const QString albumName = (stem.isEmpty() ? QStringLiteral("album") : stem) + QLatin1Char('.') + albumFileSuffix;

    // libzip writes the archive to a temporary file beside the target and renames it over the
    // target only when every byte is written; a failed or abandoned write removes it.
    int code = 0;
    ZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        return Status::failure(packageFailure(path, zipOpenErrorText(code)));
    zip_t* za = archive.get();
    const auto add = [&](const QString& name, zip_source_t* source) {
        if (source == nullptr)
            return false;
        const zip_int64_t index = zip_file_add(za, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(za, zip_uint64_t(index), isCompressedMedia(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
    };
    if (!add(albumName, zip_source_buffer(za, albumText.constData(), zip_uint64_t(albumText.size()), 0)))
        return Status::failure(packageFailure(path, zipErrorText(za)));
    for (const AlbumFileEntry& original : originals) {
        if (!add(places.value(original.path), zip_source_file(za, QFile::encodeName(original.path).constData(), 0, -1)))
            return Status::failure(
                packageFailure(path, QStringLiteral("%1（%2）").arg(zipErrorText(za), QDir::toNativeSeparators(original.path))));
    }

    Reporter reporter{progress};
    progress.setTotal(progressSteps);
    progress.setLabel(QStringLiteral("正在打包 %1 个文件…").arg(entries.size() + 1));
    zip_register_progress_callback_with_state(
        za, 0.001,
        [](zip_t*, double fraction, void* state) {
            auto& r = *static_cast<Reporter*>(state);
            const int now = int(std::lround(fraction * progressSteps));
            if (now > r.done) {
                r.progress.advance(now - r.done);
                r.done = now;
            }
        },
        nullptr, &reporter);
    zip_register_cancel_callback_with_state(
        za, [](zip_t*, void* state) { return static_cast<Reporter*>(state)->progress.isCancelled() ? 1 : 0; }, nullptr, &reporter);
    if (zip_close(za) != 0) {
        if (zip_error_code_zip(zip_get_error(za)) == ZIP_ER_CANCELLED)
            return Status::failure(packageFailure(path, QStringLiteral("已取消")));
        return Status::failure(packageFailure(path, zipErrorText(za)));
    }
    archive.release();  // closed: the package is in place
    return Status::success();
}

}  // namespace xc
