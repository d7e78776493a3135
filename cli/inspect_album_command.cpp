/*
 * Implements `inspect album`: reads an album file as opening does, then reports its format,
 * settings, each record table, the files the album file lists with their current state, and the
 * referenced files that missingFiles finds absent. The same data is printed either as one JSON
 * object under --json or as tab-separated text. settingsJson feeds both outputs, and each table's
 * columns follow its record layout.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "core/album_file.h"
#include "core/album_references.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace xc::cli {

namespace {

// Where a file the album lists is now, against what the album remembers of it.
QString stateOf(const AlbumFileEntry& entry, const QDir& albumFolder)
{
    // The stored path is tried first. If it exists, a recorded stamp is recomputed and compared;
    // with no stamp the file counts as ok. The relative path is tried only when the stored path is
    // gone: an album moved from /a to /b keeps /a/x.jpg, and a present /b/x.jpg then gives
    // "moved", with no stamp check.
    if (QFileInfo(entry.path).isFile()) {
        if (entry.stamp && stampFile(entry.path) != entry.stamp)
            return QStringLiteral("changed");
        return QStringLiteral("ok");
    }
    if (!entry.relativePath.isEmpty() && QFileInfo(albumFolder.absoluteFilePath(entry.relativePath)).isFile())
        return QStringLiteral("moved");
    return QStringLiteral("missing");
}

QJsonObject settingsJson(const AlbumSettings& s)
{
    // QJsonObject keeps its keys sorted, so the text output further down lists these twelve
    // settings alphabetically, not in this order.
    return {{"outputKind", s.outputKind}, {"tvSystem", s.tvSystem}, {"quality", s.quality}, {"syncMode", s.syncMode},
            {"landscapeCrop", s.landscapeCrop}, {"portraitCrop", s.portraitCrop}, {"templateCounter", s.templateCounter},
            {"introVideo", s.introVideo}, {"introFrames", s.introFrames}, {"musicFromStart", s.musicFromStart},
            {"loopMusic", s.loopMusic}, {"loopPictures", s.loopPictures}};
}

template <typename Record>
QJsonArray tableJson(const RecordTable<Record>& table)
{
    QJsonArray rows;
    for (const Record& row : table)
        rows.append(recordToJson(row));
    return rows;
}

template <typename Record>
void printTable(const QString& title, const RecordTable<Record>& table)
{
    // The title and count are printed even for an empty table; only the header and rows are
    // skipped.
    printOut(QStringLiteral("%1 (%2)").arg(title).arg(table.count()));
    if (table.isEmpty())
        return;
    printOut(QStringLiteral("  ") + recordHeader<Record>());
    for (const Record& row : table)
        printOut(QStringLiteral("  ") + recordToLine(row));
}

}  // namespace

int runInspectAlbum(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the album as JSON: format, settings, tables, files with their state, missing files."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("An album file (.xcalbum)."), QStringLiteral("FILE"));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("inspect album"),
                      QStringLiteral("Reads an album file as opening it does and prints what it holds, its format version and "
                                     "the files it refers to that are missing (or changed, or found beside the moved album)."),
                      args, code))
        return code;
    if (parser.positionalArguments().size() != 1) {
        printErr(QStringLiteral("inspect album：需要一个相册文件 FILE"));
        return exitUsage;
    }
    const QString path = parser.positionalArguments().first();
    // A file that cannot be read is a failure, not a usage error.
    const Result<AlbumFileContents> read = readAlbumFileContents(path);
    if (!read.ok()) {
        printErr(read.error());
        return exitFailure;
    }
    const AlbumFileContents& contents = read.value();
    const AlbumModel& album = contents.album;
    // Relative paths in the file list are resolved against the folder of the album file as given.
    const QDir albumFolder = QFileInfo(path).absoluteDir();
    // Computed from the album's rows, independently of the file list's states.
    const QList<ReferencedFile> missing = missingFiles(album);

    if (parser.isSet(json)) {
        QJsonArray files, gone;
        for (const AlbumFileEntry& entry : contents.files)
            files.append(QJsonObject{{"path", entry.path}, {"relativePath", entry.relativePath},
                                     {"size", entry.stamp ? QJsonValue(entry.stamp->size) : QJsonValue()},
                                     {"fingerprint", entry.stamp ? QJsonValue(entry.stamp->fingerprint) : QJsonValue()},
                                     {"state", stateOf(entry, albumFolder)}});
        for (const ReferencedFile& file : missing)
            gone.append(QJsonObject{{"kind", referenceKindId(file.kind)}, {"path", file.path}});
        printJson({{"path", QFileInfo(path).absoluteFilePath()}, {"schemaVersion", contents.schemaVersion},
                   {"writtenBy", contents.writtenBy}, {"settings", settingsJson(album.settings)},
                   {"photos", tableJson(album.photos)}, {"music", tableJson(album.music)}, {"lyrics", tableJson(album.lyrics)},
                   {"karaokeStyles", tableJson(album.karaoke)}, {"textEffects", tableJson(album.textEffects)},
                   {"pictureEffects", tableJson(album.pictureEffects)}, {"files", files}, {"missing", gone}});
        return exitOk;
    }

    printOut(QStringLiteral("Album\t") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    printOut(QStringLiteral("Format\t%1 (written by %2)").arg(contents.schemaVersion).arg(contents.writtenBy));
    const QJsonObject settings = settingsJson(album.settings);
    for (auto it = settings.begin(); it != settings.end(); ++it)
        printOut(QStringLiteral("  %1\t%2").arg(it.key(), it.value().toVariant().toString()));
    printTable(QStringLiteral("Photos"), album.photos);
    printTable(QStringLiteral("Music"), album.music);
    printTable(QStringLiteral("Lyrics"), album.lyrics);
    printTable(QStringLiteral("Karaoke styles"), album.karaoke);
    printTable(QStringLiteral("Text effects"), album.textEffects);
    printTable(QStringLiteral("Picture effects"), album.pictureEffects);
    printOut(QStringLiteral("Files (%1)").arg(contents.files.size()));
    for (const AlbumFileEntry& entry : contents.files)
        printOut(QStringLiteral("  %1\t%2").arg(stateOf(entry, albumFolder), QDir::toNativeSeparators(entry.path)));
    printOut(QStringLiteral("Missing files (%1)").arg(missing.size()));
    for (const ReferencedFile& file : missing)
        printOut(QStringLiteral("  %1\t%2").arg(referenceKindName(file.kind), QDir::toNativeSeparators(file.path)));
    return exitOk;
}

}  // namespace xc::cli
