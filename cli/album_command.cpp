/*
 * Implements the `album` command, which reads the same options as `make` plus -o into an
 * AlbumRequest, builds that album in a fresh document and writes it as an album file instead of
 * rendering it. runAlbum checks all usage before a working folder exists, so a usage error leaves
 * nothing on disk. saveAlbum holds a StopSignalGuard for the whole build and sends every exit
 * through one lambda that cleans the workspace, so a stop, a failed build, a failed write and
 * success all end the same way.
 */
#include "cli/album_building.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/stop_signals.h"

#include "core/album_document.h"
#include "core/album_file.h"
#include "core/workspace_cleanup.h"

#include <QDir>
#include <QFileInfo>

namespace xc::cli {

namespace {

// The album file's path: the album suffix is added when the name has none of its own.
QString albumFilePath(const QString& output)
{
    // The path is made absolute first, so the suffix test and the saved message both use the full
    // path. "trip" becomes "<cwd>/trip." plus albumFileSuffix. "trip.TXT" keeps its suffix and
    // gets albumFileSuffix appended, because only a suffix matching it (case-insensitively) is
    // left alone.
    const QString path = QFileInfo(output).absoluteFilePath();
    return QFileInfo(path).suffix().compare(albumFileSuffix, Qt::CaseInsensitive) == 0 ? path
                                                                                        : path + QLatin1Char('.') + albumFileSuffix;
}

int saveAlbum(const AlbumRequest& request, const QString& path, const CommandWorkspace& work)
{
    StopSignalGuard signals;
    const Workspace& workspace = work.workspace;
    // Every return below goes through finish, so cleanWorkspaceAtExit runs on each path, including
    // a stop.
    const auto finish = [&workspace](int code) {
        cleanWorkspaceAtExit(workspace);
        return code;
    };
    // The folder is checked before building, so a missing folder is reported at once instead of
    // after the whole build.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        printErr(QStringLiteral("无法保存相册文件“%1”：所在文件夹不存在。").arg(QDir::toNativeSeparators(path)));
        return finish(exitFailure);
    }
    AlbumDocument document;
    // buildAlbum expects a document that has already been started up, so this must come first.
    startUpReporting(document, workspace);
    const BuiltAlbum built = buildAlbum(document, workspace, request, stopRequested);
    // A stop ends with its own exit code and prints nothing.
    if (built.outcome == BuiltAlbum::Outcome::Stopped)
        return finish(stoppedExitCode());
    if (built.outcome == BuiltAlbum::Outcome::Failed) {
        if (!built.error.isEmpty())
            printErr(built.error);
        return finish(exitFailure);
    }
    // The file is written only after the build has succeeded.
    if (const Status saved = writeAlbumFile(document.album(), path); !saved.ok()) {
        printErr(saved.error());
        return finish(exitFailure);
    }
    printOut(QStringLiteral("相册文件已保存：") + QDir::toNativeSeparators(path));
    return finish(exitOk);
}

}  // namespace

// Returns exitUsage for bad options or a missing -o, exitFailure when no working folder can be
// made, and otherwise whatever saveAlbum returns.
int runAlbum(const QStringList& args)
{
    QCommandLineParser parser;
    const AlbumOptions options;
    const QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The album file to write (\".xcalbum\" is added when missing); an album already there is replaced only once the new one is complete."),
                                    QStringLiteral("FILE")};
    parser.addOptions(options.all());
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("FILE|DIR"), QStringLiteral("More photos."), QStringLiteral("[FILE|DIR…]"));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("album"),
                      QStringLiteral("Makes the album that make would render, from the same inputs and options, and saves it as an "
                                     "album file instead of rendering it."),
                      args, code))
        return code;
    const Result<AlbumRequest> request = readAlbumRequest(parser, options, QStringLiteral("album"));
    if (!request.ok()) {
        printErr(request.error());
        return exitUsage;
    }
    // -o is checked after the request, so option errors are reported before a missing output.
    if (parser.value(output).isEmpty()) {
        printErr(QStringLiteral("album：没有给出相册文件（用 -o FILE.%1）").arg(albumFileSuffix));
        return exitUsage;
    }
    const std::optional<CommandWorkspace> work = workspaceFrom(parser);
    if (!work)
        return exitFailure;
    return saveAlbum(request.value(), albumFilePath(parser.value(output)), *work);
}

}  // namespace xc::cli
