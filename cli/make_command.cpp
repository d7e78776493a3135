/*
 * Runs the make command. It builds an album from photos, songs and other inputs, or renders a
 * saved album given with --album, and writes it as a video file or an image-sequence folder.
 * runMake rejects album inputs given beside --album, reads the saved album, and turns the options
 * into a MakeRequest through readRequest. make then prepares the output path, builds or opens the
 * album in an AlbumDocument, and runs a RenderJob under a progress bar that checks for stop
 * requests. On a stop or a failure, make removes the folder it made for the output if that folder
 * is still empty.
 */
#include "cli/album_building.h"
#include "cli/album_opening.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/render_progress_bar.h"
#include "cli/stop_signals.h"

#include "core/album_document.h"
#include "core/album_file.h"
#include "core/file_ops.h"
#include "core/keywords.h"
#include "core/workspace_cleanup.h"
#include "render/output_settings.h"
#include "render/render_job.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace xc::cli {

namespace {

// What `make` renders the album into, beside the album itself.
struct MakeRequest {
    AlbumRequest album;
    std::optional<AlbumModel> saved;  // the album of --album, rendered instead of one built from `album`
    // Defaults to the first supported sequence format. It is used only for the IMAGES kind, and
    // readRequest rejects --image-format for any other kind.
    QString imageFormat = imageSequenceFormats().first();
    QString lyricsType = lyricsType::both;
    bool verbose = false;
    // readRequest sets this to the kind's default size, replaced by a checked --size when one is
    // given.
    QSize size;
    // Holds the -o value as typed; prepareOutput turns it into the final path.
    QString output;
};

// Holds the options that belong to rendering, kept apart from AlbumOptions; both sets are added to
// one parser.
struct RenderOptions {
    QCommandLineOption album{QStringLiteral("album"), QStringLiteral("Render this saved album instead of one made from photos and songs; --kind, --tv and --quality replace its own."), QStringLiteral("FILE")};
    QCommandLineOption lyricsType{QStringLiteral("lyrics-type"), QStringLiteral("With songs and karaoke scripts: lrc, ksc or both (default)."), QStringLiteral("lrc|ksc|both")};
    QCommandLineOption imageFormat{QStringLiteral("image-format"), QStringLiteral("Picture format of IMAGES (default JPG)."), QStringLiteral("JPG|BMP|TGA|PCX")};
    QCommandLineOption size{QStringLiteral("size"), QStringLiteral("Output size: VCD 320x176 to 1280x720, the others 32x32 to 1920x1080 (1280x720 at normal quality); DVD at 720x576 or 720x480 is written for the disc (default 1280x720 for VCD, 1920x1080 otherwise)."), QStringLiteral("WxH")};
    QCommandLineOption verbose{QStringLiteral("verbose"), QStringLiteral("After the render, print its log (the encoder's steps and FFmpeg's own messages) on stderr.")};
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The album file (the kind's extension is added when missing), or the new folder for IMAGES. Only the last folder of the path is made when missing; the album appears under its name once it is complete."), QStringLiteral("OUT")};
};

// The first option that makes an album, given beside --album; empty when there is none.
QString albumInputBeside(const QCommandLineParser& parser, const AlbumOptions& o)
{
    // Positional arguments are extra photos, so the first one is named as it stands.
    if (!parser.positionalArguments().isEmpty())
        return parser.positionalArguments().first();
    // kind, tv and quality may be given with --album because they replace the saved album's own
    // settings. Options are matched by comparing their name lists.
    const QList<const QCommandLineOption*> output{&o.kind, &o.tv, &o.quality};
    for (const QCommandLineOption& option : o.all()) {
        const bool rendering = std::any_of(output.begin(), output.end(),
                                           [&](const QCommandLineOption* kept) { return kept->names() == option.names(); });
        if (!rendering && parser.isSet(option))
            return QStringLiteral("--") + option.names().first();
    }
    return {};
}

// `saved` is the album of --album, read already; the output options given replace its own.
Result<MakeRequest> readRequest(const QCommandLineParser& parser, const AlbumOptions& albumOptions, const RenderOptions& o,
                                std::optional<AlbumModel> saved)
{
    using Failure = Result<MakeRequest>;
    const QString command = QStringLiteral("make");
    MakeRequest request;
    // A saved album's kind, TV system and quality are the starting values; readOutputChoices
    // replaces those given on the command line.
    if (saved) {
        request.album.kind = saved->settings.outputKind;
        request.album.tvSystem = saved->settings.tvSystem;
        request.album.quality = saved->settings.quality;
        if (const Status chosen = readOutputChoices(parser, albumOptions, command, request.album); !chosen.ok())
            return Failure::failure(chosen.error());
        request.saved = std::move(saved);
    } else {
        const Result<AlbumRequest> album = readAlbumRequest(parser, albumOptions, command);
        if (!album.ok())
            return Failure::failure(album.error());
        request.album = album.value();
    }
    const QString& kind = request.album.kind;

    QList<std::pair<QString, QString>> formatChoices;
    for (const QString& format : imageSequenceFormats())
        formatChoices.append({format, format});
    // Each entry binds an option to the field it sets and lists the accepted words with their
    // stored values. For example, "ksc" is stored as lyricsType::karaoke.
    const QList<std::tuple<const QCommandLineOption&, QString&, QList<std::pair<QString, QString>>>> choices{
        {o.imageFormat, request.imageFormat, formatChoices},
        {o.lyricsType, request.lyricsType, {{"lrc", lyricsType::lrc}, {"ksc", lyricsType::karaoke}, {"both", lyricsType::both}}},
    };
    for (const auto& [option, target, values] : choices) {
        if (!parser.isSet(option))
            continue;
        const Result<QString> value = chooseOption(command, option.names().first(), parser.value(option), values);
        if (!value.ok())
            return Failure::failure(value.error());
        target = value.value();
    }
    // This runs after the choice loop, so an unknown format word is reported before a wrong kind.
    if (parser.isSet(o.imageFormat) && kind != kw::kindImages)
        return Failure::failure(QStringLiteral("make：--image-format 只用于 --kind IMAGES"));
    request.verbose = parser.isSet(o.verbose);

    request.size = outputSizeList(kind).defaultSize();
    if (parser.isSet(o.size)) {
        // Up to nine digits per side keeps toInt within int range. x, X and × are all accepted as
        // the separator, so "1280×720" passes.
        static const QRegularExpression wxh(QStringLiteral("^(\\d{1,9})[xX×](\\d{1,9})$"));
        const QRegularExpressionMatch match = wxh.match(parser.value(o.size));
        if (!match.hasMatch())
            return Failure::failure(QStringLiteral("make：--size 须为 宽x高，例如 1280x720"));
        // checkedOutputSize applies the limits for the kind and quality, such as the narrower
        // range for VCD.
        const Result<QSize> size = checkedOutputSize(kind, request.album.quality,
                                                     QSize(match.captured(1).toInt(), match.captured(2).toInt()));
        if (!size.ok())
            return Failure::failure(QStringLiteral("make：--size：") + size.error());
        request.size = size.value();
    }
    request.output = parser.value(o.output);
    // The missing output is checked last, so any error in the other options is reported first.
    if (request.output.isEmpty())
        return Failure::failure(QStringLiteral("make：没有给出输出（用 -o OUT）"));
    return Result<MakeRequest>::success(request);
}

// Where the render writes, and the folder this run made for it (removed again when the run does
// not finish, so a mistyped path leaves nothing behind).
struct PreparedOutput {
    QString path;
    // Empty when the output's folder already existed.
    QString madeFolder;
};

// The output path as the launchers make it: the file with its extension, or a new folder. The
// folder that holds it is made when missing, but only that one level: a path whose upper folders
// do not exist is more likely mistyped than meant.
Result<PreparedOutput> prepareOutput(const MakeRequest& request)
{
    using R = Result<PreparedOutput>;
    // A relative -o is resolved against the current working directory.
    const QString target = QFileInfo(request.output).absoluteFilePath();
    PreparedOutput prepared;
    if (request.album.kind == kw::kindImages) {
        // For IMAGES the target is itself the new folder. For a video, the kind's launcher decides
        // the final file path.
        const Result<QString> path = prepareImageSequenceFolder(target, request.imageFormat);
        if (!path.ok())
            return R::failure(path.error());
        prepared.path = path.value();
    } else {
        prepared.path = videoOutputPath(*videoLauncher(request.album.kind), target);
    }
    // This is the folder that must exist. With -o /data/new/a.mp4, /data/new is made only if /data
    // exists; otherwise the run fails without creating anything.
    const QString folder = QFileInfo(request.album.kind == kw::kindImages ? target : prepared.path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir())
            return R::failure(QStringLiteral("输出文件夹“%1”的上一级文件夹不存在，请检查输出路径。").arg(QDir::toNativeSeparators(folder)));
        if (!QDir().mkdir(folder))
            return R::failure(folderNotCreatedMessage(folder));
        prepared.madeFolder = folder;
    }
    return R::success(prepared);
}

int make(const MakeRequest& request, const CommandWorkspace& work)
{
    // The guard is held for the whole function, so stop signals stay handled while the album is
    // built and rendered; stopRequested() is polled below.
    StopSignalGuard signals;
    const Workspace& workspace = work.workspace;
    AlbumDocument document;
    startUpReporting(document, workspace);
    // Every exit path goes through finish, so the workspace is cleaned whatever the outcome.
    const auto finish = [&workspace](int code) {
        cleanWorkspaceAtExit(workspace);
        return code;
    };

    const Result<PreparedOutput> output = prepareOutput(request);
    if (!output.ok()) {
        printErr(output.error());
        return finish(exitFailure);
    }
    // Until the album is in place, only the output's folder may have been made.
    const auto abandon = [&](int code) {
        // rmdir removes only an empty folder, so a made folder that still holds files is left in
        // place.
        if (!output.value().madeFolder.isEmpty())
            QDir().rmdir(output.value().madeFolder);
        return finish(code);
    };
    const auto fail = [&](const QString& error) {
        printErr(error);
        // Adds the run's notice about a shortage of space when there is one.
        if (const QString full = work.run->spaceShortageNotice(); !full.isEmpty())
            printErr(full);
        return abandon(exitFailure);
    };

    if (request.saved) {
        if (const Status opened = openSavedAlbum(document, workspace, *request.saved); !opened.ok())
            return fail(opened.error());
        // Writes the resolved kind, TV system and quality into the opened album as one document
        // change, so the render uses the command line's choices.
        document.change(QStringLiteral("其它设置"), [&](AlbumModel& album) {
            album.settings.outputKind = request.album.kind;
            album.settings.tvSystem = request.album.tvSystem;
            album.settings.quality = request.album.quality;
        });
    } else {
        const BuiltAlbum built = buildAlbum(document, workspace, request.album, stopRequested);
        if (built.outcome == BuiltAlbum::Outcome::Stopped)
            return abandon(stoppedExitCode());
        if (built.outcome == BuiltAlbum::Outcome::Failed)
            return built.error.isEmpty() ? abandon(exitFailure) : fail(built.error);
    }

    RenderJob job(document.album(), workspace, RenderRequest{output.value().path, request.size, request.lyricsType});
    RenderResult result;
    {
        // The block ends the bar's lifetime as soon as run returns, before the logs are printed.
        // The bar's callback keeps the render going until a stop is requested.
        RenderProgressBar bar(job, [] { return !stopRequested(); });
        job.setListener(&bar);
        result = job.run();
    }
    if (request.verbose) {
        for (const QString& line : job.progressLog().lines())
            printErr(line);
    }
    for (const QString& line : job.errorLog().lines())
        printErr(QStringLiteral("警告：") + line);
    // Checking stopRequested() as well treats a stop that arrives just as the job finishes as a
    // stop.
    if (result.outcome == RenderOutcome::Stopped || stopRequested()) {
        printErr(QStringLiteral("已停止制作，未完成的输出已删除。"));
        return abandon(stoppedExitCode());
    }
    if (!result.ok())
        return fail(QStringLiteral("相册制作失败：") + result.error);
    // For IMAGES the folder that holds the frames is reported instead of the path the render wrote
    // through.
    const QString made = request.album.kind == kw::kindImages ? QFileInfo(output.value().path).absolutePath() : output.value().path;
    printOut(QStringLiteral("相册已生成：") + QDir::toNativeSeparators(made));
    return finish(exitOk);
}

}  // namespace

int runMake(const QStringList& args)
{
    QCommandLineParser parser;
    const AlbumOptions albumOptions;
    const RenderOptions renderOptions;
    parser.addOptions(albumOptions.all());
    parser.addOptions({renderOptions.album, renderOptions.lyricsType, renderOptions.imageFormat, renderOptions.size, renderOptions.verbose, renderOptions.output});
    parser.addPositionalArgument(QStringLiteral("FILE|DIR"), QStringLiteral("More photos."), QStringLiteral("[FILE|DIR…]"));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("make"),
                      QStringLiteral("Makes an album in one go, as the desktop does: imports the photos, songs, lyrics and "
                                     "karaoke scripts, adds the text effects, then renders every frame into the output. "
                                     "With --album it renders a saved album instead, as the desktop renders an opened one. "
                                     "Ctrl-C (or a closed terminal) stops the render and removes the unfinished output."),
                      args, code))
        return code;
    std::optional<AlbumModel> saved;
    if (parser.isSet(renderOptions.album)) {
        if (const QString beside = albumInputBeside(parser, albumOptions); !beside.isEmpty()) {
            printErr(QStringLiteral("make：--album 不能与 %1 同用：相册已在相册文件中").arg(beside));
            return exitUsage;
        }
        Result<AlbumModel> read = readAlbumFile(parser.value(renderOptions.album));
        if (!read.ok()) {
            printErr(read.error());
            return exitFailure;
        }
        saved = std::move(read.value());
    }
    // Any error from readRequest counts as a usage error.
    const Result<MakeRequest> request = readRequest(parser, albumOptions, renderOptions, std::move(saved));
    if (!request.ok()) {
        printErr(request.error());
        return exitUsage;
    }
    const std::optional<CommandWorkspace> work = workspaceFrom(parser);
    // No message is printed here when no workspace is returned.
    if (!work)
        return exitFailure;
    return make(request.value(), *work);
}

}  // namespace xc::cli
