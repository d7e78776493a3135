#include "core/local_file.h"

#include <QDir>
#include <QFileInfo>

namespace xc {

QString localFilePath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // Made absolute by hand: QFileInfo and QDir take a leading ':' for a built-in resource.
    const QString absolute =
        QDir::cleanPath(name.startsWith(QLatin1Char('/')) ? name : QDir::currentPath() + QLatin1Char('/') + name);
    return QFileInfo(absolute).isFile() ? absolute : QString();
}

}  // namespace xc
