// xiangce: the desktop program.
#include "app/instance_handover.h"
#include "app/startup_sequence.h"

#include "core/single_instance.h"
#include "media/ffmpeg_log.h"
#include "ui/shell/theme.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    // Sharp on high-density screens at any scale, not only whole multiples.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The rounding policy only takes effect when set before the application object exists, hence
    // its place above this line.
    QApplication app(argc, argv);
    xc::keepFfmpegMessages();
    QApplication::setApplicationName(QStringLiteral("xiangce"));
    QApplication::setApplicationDisplayName(xc::applicationTitle);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("相册工坊: makes photo-album videos from photos, songs and lyrics."));
    parser.addHelpOption();
    const QCommandLineOption appDir(QStringLiteral("app-dir"),
                                    QStringLiteral("The program folder holding the data tree (default: the folder of xiangce)."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption quitWhenReady(QStringLiteral("quit-when-ready"),
                                           QStringLiteral("Start, print the start-up time in milliseconds, and end (for benchmarks)."));
    parser.addOption(appDir);
    parser.addOption(quitWhenReady);
    parser.addPositionalArgument(QStringLiteral("photos"), QStringLiteral("JPEG photos to add to the new album."), QStringLiteral("[photos…]"));
    // process() prints help and ends the program for --help and on an unknown option, before any
    // instance check is made.
    parser.process(app);

    // A second copy hands its files to the first one and leaves.
    xc::SingleInstanceGuard guard;
    // Only the first copy goes on; a later one exits with the hand-over's code, 0 when the files
    // were taken or there were none.
    if (!guard.isFirstInstance())
        return xc::app::handOverToRunningCopy(parser.positionalArguments());

    xc::ui::applyTheme(app);
    xc::app::StartupOptions options;
    // Empty when --app-dir is absent; runDesktop then falls back to the installed data folder.
    options.appDir = parser.value(appDir);
    options.files = parser.positionalArguments();
    options.quitWhenReady = parser.isSet(quitWhenReady);
    // The guard goes along so the termination handler can release the instance lock before the
    // immediate exit.
    return xc::app::runDesktop(app, options, guard);
}
