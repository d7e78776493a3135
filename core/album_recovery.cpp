/*
 * Finds, reads and removes the recovery copies that runs leave in one folder, each guarded by a
 * lock file its run holds. A scan groups files by stem, skips any stem whose lock is held, clears
 * a dead run's half-written leftovers, then reads its album and either lists it or deletes it with
 * a note. recoverAlbum and discardRecovery then act on a listed path.
 */
#include "core/album_recovery.h"

#include "core/album_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace xc {

namespace {

const QString kPrefix = QStringLiteral("autosave-");

QString brokenNote(const QString& file, const QString& why)
{
    return QStringLiteral("自动保存的相册“%1”已损坏，已删除（%2）").arg(QDir::toNativeSeparators(file), why);
}

}  // namespace

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/xiangce/recovery");
}

QString recoveryStem(qint64 pid, qint64 startMs)
{
    return kPrefix + QString::number(pid) + QLatin1Char('-') + QString::number(startMs);
}

RecoveryScan findAbandonedRecoveries(const QString& folder)
{
    RecoveryScan scan;
    const QDir dir(folder);
    QSet<QString> stems;
    for (const QString& name : dir.entryList({kPrefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        stems.insert(name.section(QLatin1Char('.'), 0, 0));
    for (const QString& stem : stems) {
        QLockFile lock(dir.filePath(stem + QStringLiteral(".lock")));
        // Only a dead owner makes a lock stale: a long-running run's lock is old, not abandoned.
        lock.setStaleLockTime(0);
        // Succeeds only when no live run holds the lock; the lock is released when `lock` goes out
        // of scope at the end of this pass.
        if (!lock.tryLock(0))
            continue;
        const QString album = dir.filePath(stem + QLatin1Char('.') + albumFileSuffix);
        // A write cut short leaves its temporary file; the last complete copy is the album file.
        for (const QString& leftover : dir.entryList({stem + QLatin1Char('.') + albumFileSuffix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(leftover));
        if (!QFileInfo::exists(album))
            continue;
        const Result<AlbumModel> read = readAlbumFile(album);
        if (!read.ok()) {
            QFile::remove(album);
            scan.notes << brokenNote(album, read.error());
            continue;
        }
        // savedAt is the album file's last-modified time, which is the key of the newest-first
        // sort below.
        scan.files.append({album, QFileInfo(album).lastModified(), read.value().photos.count()});
    }
    std::sort(scan.files.begin(), scan.files.end(), [](const RecoveryFile& a, const RecoveryFile& b) { return a.savedAt > b.savedAt; });
    return scan;
}

Result<AlbumModel> recoverAlbum(const QString& file)
{
    Result<AlbumModel> read = readAlbumFile(file);
    if (!read.ok()) {
        QFile::remove(file);
        return Result<AlbumModel>::failure(brokenNote(file, read.error()));
    }
    return read;
}

void discardRecovery(const QString& file)
{
    QFile::remove(file);
}

}  // namespace xc
