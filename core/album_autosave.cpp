#include "core/album_autosave.h"

#include "core/album_file.h"
#include "core/album_recovery.h"
#include "core/result.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <utility>

namespace xc {

AlbumAutosave::AlbumAutosave(AlbumDocument& document, const QString& folder, QObject* parent)
    : QObject(parent), m_document(document), m_folder(folder)
{
    const QString stem = recoveryStem(QCoreApplication::applicationPid(), QDateTime::currentMSecsSinceEpoch());
    m_path = QDir(folder).filePath(stem + QLatin1Char('.') + albumFileSuffix);
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(stem + QStringLiteral(".lock")));
    m_lock->setStaleLockTime(0);
    m_writer.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AlbumAutosave::write);
    connect(&document, &AlbumDocument::changed, this, [this](AlbumParts parts) {
        if (m_document.isModified())
            schedule(parts.testAnyFlags(AlbumPart::Photos | AlbumPart::Templates) ? m_bulk : m_regular);
    });
    connect(&document.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!clean) {
            // A recovered album is unsaved from the start, with no change to announce it.
            schedule(m_regular);
            return;
        }
        m_timer.stop();
        if (!m_writing)  // else the write's end sees the saved album and removes it
            removeFiles();
    });
}

AlbumAutosave::~AlbumAutosave()
{
    m_writer.waitForDone();
}

void AlbumAutosave::setDelays(std::chrono::milliseconds regular, std::chrono::milliseconds bulk)
{
    m_regular = regular;
    m_bulk = bulk;
}

void AlbumAutosave::supersede(const QString& file)
{
    m_superseded = file;
    // Until then the only copy of the recovered album is the other run's file.
    schedule(m_bulk);
}

void AlbumAutosave::discard()
{
    m_stopped = true;
    m_timer.stop();
    m_writer.waitForDone();
    removeFiles();
    m_lock->unlock();
}

// A change brings the next copy forward, never pushes it back: steady editing still gets a copy
// every interval, and a burst of bulk changes gets one copy after it.
void AlbumAutosave::schedule(std::chrono::milliseconds within)
{
    if (m_stopped)
        return;
    if (!m_timer.isActive() || m_timer.remainingTimeAsDuration() > within)
        m_timer.start(within);
}

void AlbumAutosave::write()
{
    if (m_stopped || !m_document.isModified())
        return;
    if (m_writing) {
        m_writeAgain = true;
        return;
    }
    if (!m_lock->isLocked()) {
        QDir().mkpath(m_folder);
        if (!m_lock->tryLock(0)) {
            Q_EMIT failed(QStringLiteral("无法自动保存相册：恢复文件夹“%1”不可写").arg(QDir::toNativeSeparators(m_folder)));
            return;
        }
    }
    m_writing = true;
    // The album is copied here, on the UI thread; the worker only reads its own copy.
    m_writer.start([this, album = m_document.album(), path = m_path] {
        const Status status = writeAlbumFile(album, path);
        QMetaObject::invokeMethod(this, [this, status] { writeFinished(status); }, Qt::QueuedConnection);
    });
}

void AlbumAutosave::writeFinished(const Status& status)
{
    m_writing = false;
    if (m_stopped)
        return;
    if (!m_document.isModified()) {
        removeFiles();
        return;
    }
    if (status.ok()) {
        if (!m_superseded.isEmpty())
            discardRecovery(std::exchange(m_superseded, QString()));
        Q_EMIT written();
    } else {
        Q_EMIT failed(status.error());
    }
    if (std::exchange(m_writeAgain, false))
        write();
}

void AlbumAutosave::removeFiles()
{
    QFile::remove(m_path);
    if (!m_superseded.isEmpty())
        discardRecovery(std::exchange(m_superseded, QString()));
}

}  // namespace xc
