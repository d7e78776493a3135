#pragma once

#include "core/album_model.h"
#include "core/file_fingerprint.h"
#include "core/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace xc {

// The album file: what the user decided (photo rows with their templates and crops, songs,
// lyrics with their bindings, karaoke styles, text and picture effects, the output settings) as
// indented JSON text. What can be made again is not stored: the template catalogue and its lists
// come from the installed templates at start-up, the working files from the rows.
inline constexpr int albumSchemaVersion = 1;
inline const QString albumFileFormat = QStringLiteral("xiangce-album");
inline const QString albumFileSuffix = QStringLiteral("xcalbum");

// One file the album refers to, as it was when the album was saved.
struct AlbumFileEntry {
    QString path;          // absolute
    QString relativePath;  // from the album file's folder
    std::optional<FileStamp> stamp;  // none when the file was missing at the save
    bool operator==(const AlbumFileEntry&) const = default;
};

struct AlbumFileContents {
    AlbumModel album;
    int schemaVersion = albumSchemaVersion;  // of the file as read, before migration
    QString writtenBy;                       // the program version that wrote it
    QList<AlbumFileEntry> files;
};

// The files an album saved in `albumFolder` lists: each referenced path once, in table order,
// with its path relative to the folder and its stamp as the file is now.
QList<AlbumFileEntry> albumFileEntries(const AlbumModel& album, const QString& albumFolder);

// The album file's text, listing `files` (one entry for each path the album refers to). A
// package lists its files where it keeps them rather than where they were found.
QByteArray albumFileText(const AlbumModel& album, const QList<AlbumFileEntry>& files);

// Writes the album atomically: until the new text is complete on disk the old file stays as it
// was. Fails with a message naming the file.
Status writeAlbumFile(const AlbumModel& album, const QString& path);

// Reads an album file of this or an earlier format; everything is checked before anything is
// returned, so a fault gives one message naming the file and the fault, never part of an album.
// A referenced file that is gone from its absolute path but found at its path relative to the
// album file (the album moved with its files) is referred to there.
Result<AlbumFileContents> readAlbumFileContents(const QString& path);
Result<AlbumModel> readAlbumFile(const QString& path);

}  // namespace xc
