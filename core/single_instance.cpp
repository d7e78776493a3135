#include "core/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace xc {

QString instanceFolder(const QString& folder)
{
    QString chosen = folder;
    if (chosen.isEmpty())
        chosen = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (chosen.isEmpty())
        chosen = QDir::tempPath();
    return chosen;
}

SingleInstanceGuard::SingleInstanceGuard(const QString& lockFolder)
{
    const QString folder = instanceFolder(lockFolder);
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + applicationTitle + QStringLiteral(".lock"));
    // The lock is held for the whole run; only a crashed holder (dead PID) makes it stale.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(100);
}

void SingleInstanceGuard::release()
{
    if (m_acquired)
        m_lock->unlock();
    m_acquired = false;
}

}  // namespace xc
