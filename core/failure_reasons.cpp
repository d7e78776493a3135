/*
 * Turns a failed read or write into one of a fixed set of reasons and its user-facing sentence.
 * The cause is judged from the file, its folder and its disk as they are now, not from the error
 * itself. The *Text functions first log the system's own text and then describe the reason;
 * reasonOfErrno maps error numbers onto the same reasons.
 */
#include "core/failure_reasons.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtGlobal>

#include <cerrno>

namespace xc {

namespace {

// Below this much free room a write failure is put down to a full disk.
constexpr qint64 nearlyFullBytes = 1024 * 1024;

// The nearest folder of `path` that exists: the one a new file would be written into.
QString existingFolderOf(const QString& path)
{
    // Climbs one level at a time until a folder exists or the root is reached; e.g. for
    // /a/b/c/new.txt with only /a present, it tries /a/b/c, then /a/b, and returns /a.
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    return folder.absolutePath();
}

}  // namespace

QString reasonText(FailureReason reason)
{
    switch (reason) {
    case FailureReason::NoPermission:
        return QStringLiteral("没有访问权限");
    case FailureReason::NoSpace:
        return QStringLiteral("磁盘空间不足");
    case FailureReason::ReadOnly:
        return QStringLiteral("磁盘是只读的");
    case FailureReason::NotFound:
        return QStringLiteral("文件或文件夹不存在");
    case FailureReason::IsFolder:
        return QStringLiteral("这是一个文件夹");
    case FailureReason::EmptyFile:
        return QStringLiteral("文件是空的");
    case FailureReason::NotJpeg:
        return QStringLiteral("不是JPEG相片文件");
    case FailureReason::NotMp3:
        return QStringLiteral("不是MP3音乐文件");
    case FailureReason::NotPicture:
        return QStringLiteral("不是可以识别的图片文件");
    case FailureReason::DamagedData:
        return QStringLiteral("文件数据已损坏");
    case FailureReason::OutOfMemory:
        return QStringLiteral("内存不足");
    case FailureReason::Other:
        break;
    }
    // Other and any unlisted value share the generic sentence.
    return QStringLiteral("系统拒绝了这个操作");
}

FailureReason reasonOfErrno(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return FailureReason::NoPermission;
    case ENOSPC:
    case EDQUOT:
    // A file grown past its size limit is reported as lack of space too.
    case EFBIG:
        return FailureReason::NoSpace;
    case EROFS:
        return FailureReason::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return FailureReason::NotFound;
    case EISDIR:
        return FailureReason::IsFolder;
    case ENOMEM:
        return FailureReason::OutOfMemory;
    default:
        return FailureReason::Other;
    }
}

FailureReason readFailureOf(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return FailureReason::NotFound;
    if (file.isDir())
        return FailureReason::IsFolder;
    if (!file.isReadable())
        return FailureReason::NoPermission;
    // The file exists and is readable, so no cause is visible here; callers choose their own
    // wording for Other.
    return FailureReason::Other;
}

FailureReason writeFailureOf(const QString& target)
{
    // A folder's path may end with its separator; what counts is the folder it is made in.
    QString path = target;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo file(path);
    if (file.isDir())
        return FailureReason::IsFolder;
    const QString folder = existingFolderOf(path);
    const QStorageInfo disk(folder);
    // The checks run from most to least certain: a read-only disk outranks permissions, and low
    // free space is blamed only when nothing else explains the failure.
    if (disk.isValid() && disk.isReadOnly())
        return FailureReason::ReadOnly;
    if (!QFileInfo(folder).isWritable() || (file.exists() && !file.isWritable()))
        return FailureReason::NoPermission;
    // Reached only when the nearest existing folder is writable, so a false result here means the
    // file's own folder is absent.
    if (!QFileInfo(path).absoluteDir().exists())
        return FailureReason::NotFound;
    // For example, 512 KiB free is under the 1 MiB limit, so the failure reads as a full disk.
    if (disk.isValid() && disk.bytesAvailable() < nearlyFullBytes)
        return FailureReason::NoSpace;
    return FailureReason::Other;
}

void logSystemText(const QString& what, const QString& systemText)
{
    if (!systemText.isEmpty())
        qWarning("%s: %s", qUtf8Printable(what), qUtf8Printable(systemText));
}

QString readFailureText(const QString& path, const QString& systemText)
{
    logSystemText(QStringLiteral("read ") + path, systemText);
    return reasonText(readFailureOf(path));
}

QString writeFailureText(const QString& path, const QString& systemText)
{
    logSystemText(QStringLiteral("write ") + path, systemText);
    const FailureReason reason = writeFailureOf(path);
    // Without a known cause the user can still check the two usual ones.
    return reason == FailureReason::Other ? QStringLiteral("请检查磁盘空间和写入权限") : reasonText(reason);
}

QString pictureReadFailureText(const QString& path, const QString& systemText)
{
    logSystemText(QStringLiteral("read picture ") + path, systemText);
    const FailureReason unreadable = readFailureOf(path);
    // A file that passes every file-level check but still fails is taken to be a picture that
    // cannot be decoded.
    return reasonText(unreadable == FailureReason::Other ? FailureReason::NotPicture : unreadable);
}

}  // namespace xc
