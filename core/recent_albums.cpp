/*
 * Keeps the recent-album list as a UTF-8 text file that is read again on every call. `add` and
 * `remove` each read the list through `paths`, edit that copy and hand the whole list to `write`,
 * which replaces the file.
 */
#include "core/recent_albums.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace xc {

QString RecentAlbums::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/xiangce/recent-albums");
}

RecentAlbums::RecentAlbums(QString file) : m_file(std::move(file)) {}

QStringList RecentAlbums::paths() const
{
    QFile file(m_file);
    // A list is a few lines; anything far larger is not one of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return {};
    QStringList paths;
    // A line is dropped if it is not absolute, repeats an earlier line, or comes after the first
    // `limit` kept, so a hand-edited file of 12 distinct paths yields 10.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(line) && !paths.contains(line) && paths.size() < limit)
            paths << line;
    }
    return paths;
}

void RecentAlbums::add(const QString& path)
{
    QStringList paths = this->paths();
    // Stored absolute, so a relative and an absolute spelling of one album count as one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    write(paths.mid(0, limit));
}

void RecentAlbums::remove(const QString& path)
{
    QStringList paths = this->paths();
    // Writes only when something was removed.
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        write(paths);
}

void RecentAlbums::write(const QStringList& paths) const
{
    // QSaveFile replaces the file only on commit, so a failed write leaves the old list; the
    // folder is made first because it may not exist yet.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSaveFile file(m_file);
    if (file.open(QIODevice::WriteOnly)) {
        file.write((paths.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        file.commit();
    }
}

}  // namespace xc
