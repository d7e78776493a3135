#include "core/file_fingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <sys/stat.h>

namespace xc {

namespace {

constexpr qint64 edgeBytes = 1024 * 1024;
const QString prefix = QStringLiteral("sha1:");

// What says a file is still the one that was read: any write changes its status-change time,
// which no program can set back, and a replacement changes its inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size && changed.tv_sec == other.changed.tv_sec
            && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_ctim};
}

// Stamps made in this run, by path: a save of a large album reads two MiB of every photo, so
// later saves (and the autosave's copies) take the stamp again while the file is the one that was
// read. Shared by the autosave's worker.
struct KnownStamp {
    FileIdentity identity;
    FileStamp stamp;
};
QMutex knownStampsLock;
QHash<QString, KnownStamp> knownStamps;

std::optional<FileStamp> readStamp(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(file.read(edgeBytes));
    if (size > edgeBytes) {
        // The tail, without reading the head twice when the two overlap.
        if (!file.seek(std::max(edgeBytes, size - edgeBytes)))
            return std::nullopt;
        hash.addData(file.read(edgeBytes));
    }
    hash.addData(QByteArray::number(size));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FileStamp{size, prefix + QString::fromLatin1(hash.result().toHex())};
}

}  // namespace

std::optional<FileStamp> stampFile(const QString& path)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    const QString key = QFileInfo(path).absoluteFilePath();
    {
        const QMutexLocker locker(&knownStampsLock);
        const auto known = knownStamps.constFind(key);
        if (known != knownStamps.cend() && known->identity == *identity)
            return known->stamp;
    }
    std::optional<FileStamp> stamp = readStamp(path);
    // Kept only when the file did not change while it was read.
    if (stamp && identityOf(path) == identity) {
        const QMutexLocker locker(&knownStampsLock);
        knownStamps.insert(key, KnownStamp{*identity, *stamp});
    }
    return stamp;
}

bool isFingerprint(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^sha1:[0-9a-f]{40}$"));
    return shape.match(text).hasMatch();
}

}  // namespace xc
