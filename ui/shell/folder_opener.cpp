#include "ui/shell/folder_opener.h"

#include "ui/shell/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace xc::ui {

namespace {

// An opener that fails says so at once; one still running after this long has handed the
// folder to a file manager (or is one).
constexpr int answerMs = 3000;

// xdg-open asks the desktop's own file manager and ends with a non-zero code when there is none.
// Without it, Qt's own way is tried, which reports only whether it could start something.
bool launchOpener(const QString& folder)
{
    auto* opener = new QProcess(QCoreApplication::instance());
    QEventLoop wait;
    QObject::connect(opener, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(opener, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    QTimer::singleShot(answerMs, &wait, &QEventLoop::quit);
    opener->start(QStringLiteral("xdg-open"), {folder});
    if (opener->state() != QProcess::NotRunning)
        wait.exec();
    if (opener->state() != QProcess::NotRunning) {
        // Still running: it lives on its own and is tidied away when it ends.
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool started = opener->error() != QProcess::FailedToStart;
    const bool answered = started && opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    opener->deleteLater();
    if (!started)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    return answered;
}

}  // namespace

bool openFolder(QWidget* parent, Dialogs& dialogs, const QString& folder)
{
    if (launchOpener(folder))
        return true;
    dialogs.message(parent, QStringLiteral("没有可以打开文件夹的程序回应，请自己打开这个文件夹（可以选中下面的路径复制）：\n\n%1")
                                .arg(QDir::toNativeSeparators(folder)));
    return false;
}

}  // namespace xc::ui
