/*
 * Stages a render's output under a hidden name tagged with this process's id, beside its target,
 * and moves it into place on commit. claim takes the lock beside the target, removes temporaries
 * of dead runs and prepares the temporary; the render writes to writePath, then calls commit. Each
 * instance sits in a process-wide list from construction to destruction, so abandonAll can remove
 * uncommitted temporaries and release locks at once, while the destructor removes an uncommitted
 * temporary itself.
 */
#include "render/staged_output.h"

#include "core/run_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace xc {

namespace {

// The live outputs of this process, for abandonAll.
std::mutex liveMutex;
std::vector<StagedOutput*> live;

struct TemporaryName {
    QString stem;  // ".album.part-"
    QString tail;  // ".mpg", or empty for a folder
};

// For "/out/album.mpg" this gives ".album.part-" and ".mpg"; for a sequence folder "/out/pics" it
// gives ".pics.part-" and no tail, since the whole folder is renamed.
TemporaryName temporaryNameOf(const QFileInfo& target, bool folder)
{
    if (folder)
        return {QLatin1Char('.') + target.fileName() + QStringLiteral(".part-"), QString()};
    const QString suffix = target.suffix();
    return {QLatin1Char('.') + target.completeBaseName() + QStringLiteral(".part-"),
            suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix};
}

// A file or folder left by a run of the same target that is gone (killed, crashed).
void removeDeadTemporaries(const QDir& folder, const TemporaryName& name)
{
    // Only the stem, a run of digits and the tail match, so ".album.part-1234.mpg" yields 1234
    // while the lock file and unrelated names are left alone.
    const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(name.stem) + QStringLiteral("(\\d+)")
                                     + QRegularExpression::escape(name.tail) + QLatin1Char('$'));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (!match.hasMatch() || isProcessAlive(match.captured(1).toLongLong()))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

// The data reach the disk before the name does, so even a machine that stops right after the
// rename shows a whole album or the old one.
void flushToDisk(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Result<std::unique_ptr<StagedOutput>> StagedOutput::claim(const QString& outputPath, bool sequence)
{
    using R = Result<std::unique_ptr<StagedOutput>>;
    const QFileInfo output(outputPath);
    const QFileInfo target(sequence ? output.absolutePath() : output.absoluteFilePath());
    const QDir folder = target.absoluteDir();

    // The lock names the target, not the temporary, so runs under any process id contend for it;
    // for a sequence it sits beside the folder, as "/out/.pics.lock".
    auto lock = std::make_unique<QLockFile>(folder.filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".lock")));
    // Held for the whole render; only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    // A zero timeout fails at once instead of waiting; LockFailedError means another live holder,
    // any other error that the folder cannot be written.
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return R::failure(QStringLiteral("“%1”正在由另一次制作写入，请等它完成后再试，或换一个保存的文件名。")
                                  .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
        return R::failure(QStringLiteral("无法在文件夹“%1”中写入，相册未生成。").arg(QDir::toNativeSeparators(folder.absolutePath())));
    }

    const TemporaryName name = temporaryNameOf(target, sequence);
    removeDeadTemporaries(folder, name);
    const QString temporary = folder.filePath(name.stem + QString::number(QCoreApplication::applicationPid()) + name.tail);
    if (sequence) {
        // removeDeadTemporaries keeps names with a live id, so a folder left under this process's
        // own id is cleared here before mkdir, which fails on an existing folder.
        QDir(temporary).removeRecursively();
        if (!QDir().mkdir(temporary))
            return R::failure(QStringLiteral("无法在文件夹“%1”中写入，相册未生成。").arg(QDir::toNativeSeparators(folder.absolutePath())));
    }
    // For a sequence the picture name, such as "01.JPG", makes writePath point inside the
    // temporary folder; for a single file it stays empty, which is how later steps tell file from
    // folder.
    return R::success(std::unique_ptr<StagedOutput>(
        new StagedOutput(target.absoluteFilePath(), temporary, sequence ? output.fileName() : QString(), std::move(lock))));
}

StagedOutput::StagedOutput(QString target, QString temporary, QString pictureName, std::unique_ptr<QLockFile> lock)
    : m_target(std::move(target)), m_temporary(std::move(temporary)), m_pictureName(std::move(pictureName)), m_lock(std::move(lock))
{
    const std::lock_guard guard(liveMutex);
    live.push_back(this);
}

StagedOutput::~StagedOutput()
{
    {
        const std::lock_guard guard(liveMutex);
        // Leaves the list before removing, so abandonAll cannot reach an instance being destroyed.
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    if (!m_committed)
        removeTemporary();
}

QString StagedOutput::writePath() const
{
    return m_pictureName.isEmpty() ? m_temporary : m_temporary + QLatin1Char('/') + m_pictureName;
}

void StagedOutput::removeTemporary() const
{
    if (m_pictureName.isEmpty())
        QFile::remove(m_temporary);
    else
        QDir(m_temporary).removeRecursively();
}

Status StagedOutput::commit()
{
    if (m_pictureName.isEmpty())
        flushToDisk(m_temporary);
    // A folder of pictures never replaces one that appeared meanwhile: rename refuses a folder
    // that is not empty.
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        return Status::failure(QStringLiteral("无法把完成的相册放到“%1”（原因：%2），相册未生成。")
                                   .arg(QDir::toNativeSeparators(m_target), qt_error_string(error)));
    }
    // Set only after the rename succeeds, so after a failed commit the destructor still removes
    // the temporary.
    m_committed = true;
    return Status::success();
}

void StagedOutput::abandonAll()
{
    const std::lock_guard guard(liveMutex);
    // The mutex is held for the whole walk, so no instance joins or leaves the list meanwhile.
    for (StagedOutput* output : live) {
        if (!output->m_committed)
            output->removeTemporary();
        output->m_lock->unlock();
    }
}

}  // namespace xc
