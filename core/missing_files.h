#pragma once

#include "core/album_file.h"
#include "core/album_references.h"

#include <QList>
#include <QString>

namespace xc {

// A file the opened album refers to that is not where it was saved.
struct MissingFile {
    ReferenceKind kind;
    QString path;  // where it was
    std::optional<FileStamp> stamp;  // as saved; none when it was already missing then
};

// The files of an album just read that are not as they were saved: missing ones, and ones that
// are there but changed since (edited in another program), which open as they are. The missing
// ones can be looked for in a folder; the album then refers to them where they were found.
class AlbumFileCheck {
public:
    // `albumFilePath` is the file the contents were read from: files found relative to it are
    // matched with their saved stamps there.
    AlbumFileCheck(const AlbumFileContents& contents, const QString& albumFilePath);

    const AlbumModel& album() const { return m_album; }
    const QList<MissingFile>& missing() const { return m_missing; }
    const QList<ReferencedFile>& changed() const { return m_changed; }
    // Whether a search pointed the album at files elsewhere, so it differs from its file.
    bool foundElsewhere() const { return m_foundElsewhere; }

    // Looks in `folder` and every folder below it for each missing file: a file of the same
    // name and the same stamp is taken, so a same-named other picture or a renamed copy is not.
    // Files without a saved stamp cannot be told apart and are not looked for. Returns how many
    // were found.
    int resolveIn(const QString& folder);

private:
    AlbumModel m_album;
    QList<MissingFile> m_missing;
    QList<ReferencedFile> m_changed;
    bool m_foundElsewhere = false;
};

// The files by kind and name, "相片 a.jpg、音乐 b.mp3", for notices.
QString namedFiles(const QList<ReferencedFile>& files);

// The notice of files changed since the album was saved, which open as they are.
QString changedFilesNotice(const QList<ReferencedFile>& changed);

}  // namespace xc
