#include "app/instance_handover.h"

#include "core/instance_channel.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace xc::app {

int handOverToRunningCopy(const QStringList& files)
{
    // The running copy has a working folder of its own: it needs paths that do not depend on ours.
    QStringList absolute;
    for (const QString& file : files)
        absolute.append(QFileInfo(file).absoluteFilePath());
    if (InstanceChannel::send(absolute))
        return 0;
    if (files.isEmpty())
        return 0;  // nothing is lost; the running copy is only busy
    ui::applyTheme(*qApp);
    ui::Dialogs().message(nullptr, QStringLiteral("相册工坊已经在运行，但没有回应，以下文件没有添加：\n%1\n\n请在相册工坊中添加这些文件。")
                                       .arg(QDir::toNativeSeparators(absolute.join(QLatin1Char('\n')))));
    return 1;
}

}  // namespace xc::app
