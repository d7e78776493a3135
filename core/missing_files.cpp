#include "core/missing_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace xc {

AlbumFileCheck::AlbumFileCheck(const AlbumFileContents& contents, const QString& albumFilePath) : m_album(contents.album)
{
    // The saved stamp of each file by the path the album refers to it by now: its own, or the
    // one relative to the album file when the reader found it there.
    const QDir albumFolder = QFileInfo(albumFilePath).absoluteDir();
    QHash<QString, std::optional<FileStamp>> stamps;
    for (const AlbumFileEntry& entry : contents.files) {
        stamps.insert(entry.path, entry.stamp);
        if (!entry.relativePath.isEmpty())
            stamps.insert(QDir::cleanPath(albumFolder.absoluteFilePath(entry.relativePath)), entry.stamp);
    }
    QSet<QString> seen;
    forEachReferencedFile(m_album, [&](ReferenceKind kind, const QString& path) {
        if (seen.contains(path))
            return;
        seen.insert(path);
        const std::optional<FileStamp> saved = stamps.value(path);
        if (!QFileInfo(path).isFile())
            m_missing.append({kind, path, saved});
        else if (saved && stampFile(path) != saved)
            m_changed.append({kind, path});
    });
}

int AlbumFileCheck::resolveIn(const QString& folder)
{
    QSet<QString> wanted;
    for (const MissingFile& file : m_missing) {
        if (file.stamp)
            wanted.insert(QFileInfo(file.path).fileName());
    }
    if (wanted.isEmpty())
        return 0;
    // One walk of the folder, keeping only the names looked for; only those are read.
    QHash<QString, QStringList> candidates;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo info = walk.nextFileInfo();
        if (wanted.contains(info.fileName()))
            candidates[info.fileName()].append(info.absoluteFilePath());
    }

    QHash<QString, QString> found;
    for (qsizetype i = 0; i < m_missing.size();) {
        const MissingFile& file = m_missing[i];
        QString match;
        if (file.stamp) {
            for (const QString& candidate : candidates.value(QFileInfo(file.path).fileName())) {
                // Sizes first; a candidate read once is remembered by stampFile itself.
                if (QFileInfo(candidate).size() == file.stamp->size && stampFile(candidate) == file.stamp) {
                    match = candidate;
                    break;
                }
            }
        }
        if (match.isEmpty()) {
            ++i;
            continue;
        }
        found.insert(file.path, match);
        m_missing.removeAt(i);
    }
    if (!found.isEmpty()) {
        forEachReferencedFile(m_album, [&](ReferenceKind, QString& path) { path = found.value(path, path); });
        m_foundElsewhere = true;
    }
    return int(found.size());
}

QString namedFiles(const QList<ReferencedFile>& files)
{
    QStringList names;
    for (const ReferencedFile& file : files)
        names << referenceKindName(file.kind) + QLatin1Char(' ') + QFileInfo(file.path).fileName();
    return names.join(QStringLiteral("、"));
}

QString changedFilesNotice(const QList<ReferencedFile>& changed)
{
    return QStringLiteral("这些文件在相册保存后已在别处修改，按现在的内容打开：") + namedFiles(changed);
}

}  // namespace xc
