// xiangce-cli: the album core without windows.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/run_folder.h"
#include "media/ffmpeg_log.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <optional>

int main(int argc, char** argv)
{
    // Text measuring and frame painting need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (CI, ssh) give Qt and the run folders a private runtime folder instead of
    // a warning per run.
    std::optional<xc::FallbackRuntimeFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const xc::Result<xc::FallbackRuntimeFolder> folder = xc::fallbackRuntimeFolder(QDir::tempPath());
        if (!folder.ok()) {
            xc::cli::printErr(folder.error());
            return xc::cli::exitFailure;
        }
        runtime = folder.value();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path));
    }
    QGuiApplication app(argc, argv);
    xc::keepFfmpegMessages();
    QGuiApplication::setApplicationName(QStringLiteral("xiangce-cli"));
    const int code = xc::cli::dispatch(QStringLiteral("xiangce-cli"), xc::cli::topLevelCommands(), app.arguments().mid(1));
    if (runtime && runtime->fresh)
        QDir(runtime->path).removeRecursively();
    return code;
}
