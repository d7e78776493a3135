/*
 * Sets up the private working folder of each process. `create` picks the base folder, makes it
 * owner-only, removes the run folders of dead processes and makes run-<pid> afresh; the destructor
 * deletes that folder again. `isProcessAlive` decides which folders are abandoned.
 * `fallbackRuntimeFolder` offers an owner-checked temp folder. `spaceShortageNotice` reports when
 * the folder's disk has under 32 MB free.
 */
#include "core/run_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace xc {

namespace {

const QString runPrefix = QStringLiteral("run-");

// A folder only its owner may enter, as the runtime-folder rules ask.
bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    // mkpath leaves an existing folder's mode as it was, so chmod sets 0700 on an old folder too;
    // a failed chmod counts as failure.
    return ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
}

// A render needs room for a few full-size frames and template pictures; less is as good as full.
constexpr qint64 workingSpaceNeeded = 32 * 1024 * 1024;

}  // namespace

bool isProcessAlive(qint64 pid)
{
    // Signal 0 sends nothing and only checks the process; EPERM means it exists under another
    // user, so it counts as alive. pid must be positive, since 0 and negatives address process
    // groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

Result<FallbackRuntimeFolder> fallbackRuntimeFolder(const QString& tempRoot)
{
    using R = Result<FallbackRuntimeFolder>;
    const QString usual = tempRoot + QStringLiteral("/xiangce-runtime-") + QString::number(::getuid());
    const QByteArray usualPath = QFile::encodeName(usual);
    ::mkdir(usualPath.constData(), 0700);
    struct stat info {};
    // lstat does not follow links, so a link planted at this name fails S_ISDIR; the mode must be
    // exactly 0700, with no setuid, setgid or sticky bit.
    if (::lstat(usualPath.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 07777) == 0700)
        return R::success({usual, false});
    QByteArray fresh = usualPath + "-XXXXXX";
    // mkdtemp replaces the six X with unique characters and creates the folder with mode 0700.
    if (::mkdtemp(fresh.data()) == nullptr)
        return R::failure(QStringLiteral("无法创建临时文件夹：%1").arg(QFile::decodeName(fresh)));
    return R::success({QFile::decodeName(fresh), true});
}

QString RunFolder::spaceShortageNotice() const
{
    const QStorageInfo storage(m_path);
    // No notice when the storage cannot be read; the size is rounded down to whole MB, so 31.9 MB
    // free reads 31.
    if (!storage.isValid() || storage.bytesAvailable() >= workingSpaceNeeded)
        return {};
    return QStringLiteral("临时文件夹空间不足（%1 只剩 %2 MB），相册未生成。请腾出空间后再试。")
        .arg(QDir::toNativeSeparators(m_path))
        .arg(storage.bytesAvailable() / (1024 * 1024));
}

QString RunFolder::baseFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The runtime folder counts only when it is set and writable; otherwise the cache home is
    // used, with ~/.cache when XDG_CACHE_HOME is empty.
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isWritable())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/xiangce");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QString cacheHome = cache.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : QString::fromLocal8Bit(cache);
    return cacheHome + QStringLiteral("/xiangce");
}

int RunFolder::removeAbandoned(const QString& base)
{
    int removed = 0;
    const QFileInfoList runs = QDir(base).entryInfoList({runPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& run : runs) {
        bool ok = false;
        // Only names whose rest after "run-" parses whole as a number are touched, so "run-abc"
        // stays; this process's own folder is skipped.
        const qint64 pid = run.fileName().mid(runPrefix.size()).toLongLong(&ok);
        if (ok && pid != QCoreApplication::applicationPid() && !isProcessAlive(pid) && QDir(run.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

Result<std::unique_ptr<RunFolder>> RunFolder::create()
{
    using R = Result<std::unique_ptr<RunFolder>>;
    const QString base = baseFolder();
    if (!makePrivateFolder(base))
        return R::failure(QStringLiteral("无法创建工作文件夹：%1").arg(base));
    removeAbandoned(base);
    const QString path = base + QLatin1Char('/') + runPrefix + QString::number(QCoreApplication::applicationPid());
    // A folder of this id left by an earlier process is that process's, and it is gone.
    QDir(path).removeRecursively();
    if (!makePrivateFolder(path))
        return R::failure(QStringLiteral("无法创建工作文件夹：%1").arg(path));
    // The trailing slash lets callers append file names directly.
    return R::success(std::unique_ptr<RunFolder>(new RunFolder(path + QLatin1Char('/'))));
}

RunFolder::~RunFolder() { QDir(m_path).removeRecursively(); }

}  // namespace xc
