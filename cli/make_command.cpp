#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/make_inputs.h"
#include "cli/render_progress_bar.h"
#include "cli/text_colours.h"

#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_document.h"
#include "core/file_ops.h"
#include "core/keywords.h"
#include "core/workspace_cleanup.h"
#include "effects/album_length.h"
#include "effects/picture_effects.h"
#include "media/intro_video.h"
#include "effects/text_effects.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "render/output_settings.h"
#include "render/render_job.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <map>
#include <memory>

namespace xc::cli {

namespace {

// The signal that asked the run to stop (Ctrl-C, a closed terminal, a termination request), 0
// while none has; the render stops at its next frame.
std::atomic<int> stopSignal{0};

extern "C" void onStopSignal(int signal) { stopSignal.store(signal); }

bool stopRequested() { return stopSignal.load() != 0; }
// As shells report a program that a signal ended: 130 for Ctrl-C, 129 for a closed terminal.
int stoppedExitCode() { return 128 + stopSignal.load(); }

// Everything `make` was asked for, checked before anything is done.
struct MakeRequest {
    QStringList photos, music, lyrics, karaoke;
    QList<TextEffectDraft> texts;
    QList<PictureEffectDraft> overlays;
    QString intro;
    bool musicFromStart = false;
    QString kind = kw::kindDvd;
    QString imageFormat = imageSequenceFormats().first();
    QString tvSystem = kw::tvPal;
    QString quality = kw::qualityHigh;
    QString syncMode = kw::syncPhotos;
    QString landscapeCrop = kw::landscapeCropFull;
    QString portraitCrop = kw::portraitCropZoom;
    QString lyricsType = lyricsType::both;
    bool loopMusic = false;
    bool loopPictures = false;
    bool strict = false;
    bool verbose = false;
    QSize size;
    std::optional<quint64> seed;
    QString output;
};

QStringList absolutePaths(const QStringList& files)
{
    QStringList out;
    for (const QString& file : files)
        out << QFileInfo(file).absoluteFilePath();
    return out;
}

// "mm:ss|text|motion name|colour name|font|size".
Result<TextEffectDraft> parseText(const QString& spec)
{
    const auto fail = [&spec](const QString& why) {
        return Result<TextEffectDraft>::failure(QStringLiteral("make：--text “%1”：%2").arg(spec, why));
    };
    const QStringList fields = spec.split(QLatin1Char('|'));
    if (fields.size() != 6)
        return fail(QStringLiteral("需要六项：分:秒|文字|运动方式|颜色|字体|字号"));
    static const QRegularExpression time(QStringLiteral("^([0-5]\\d):([0-5]\\d)$"));
    const QRegularExpressionMatch start = time.match(fields[0]);
    if (!start.hasMatch())
        return fail(QStringLiteral("开始时间须为 分:秒（00:00 … 59:59）"));
    if (!motionNames().contains(fields[2]))
        return fail(QStringLiteral("没有这种运动方式，可用：") + motionNames().join(QStringLiteral("、")));
    const std::optional<TypedColour> colour = typedColour(fields[3]);
    if (!colour)
        return fail(QStringLiteral("没有这种颜色（例如 红色、red、clRed 或 #ff0000）"));
    if (!fontSizeEntries().contains(fields[5]))
        return fail(QStringLiteral("字号须为 10 … 40"));
    TextEffectDraft draft;
    draft.minute = start.captured(1);
    draft.second = start.captured(2);
    draft.text = fields[1];
    draft.motionName = fields[2];
    draft.colorName = colour->name;
    draft.colorValue = QString::number(colour->value);
    draft.fontName = fields[4];
    draft.fontSize = fields[5];
    return Result<TextEffectDraft>::success(draft);
}

// Maps a choice of the command line onto its value; fails with the accepted choices.
Result<QString> choose(const QString& option, const QString& given, const QList<std::pair<QString, QString>>& choices)
{
    QStringList names;
    for (const auto& [name, value] : choices) {
        if (given.compare(name, Qt::CaseInsensitive) == 0)
            return Result<QString>::success(value);
        names << name;
    }
    return Result<QString>::failure(QStringLiteral("make：--%1 须为 %2 之一，不能是“%3”").arg(option, names.join(QLatin1Char('|')), given));
}

struct Options {
    QCommandLineOption photos{QStringLiteral("photos"), QStringLiteral("A photo, or a folder whose .jpg/.jpeg files are added in name order (repeatable; more may follow as arguments)."), QStringLiteral("FILE|DIR")};
    QCommandLineOption music{QStringLiteral("music"), QStringLiteral("A song (repeatable, in album order)."), QStringLiteral("FILE")};
    QCommandLineOption lyrics{QStringLiteral("lyrics"), QStringLiteral("An LRC lyrics file (repeatable; the n-th is bound to the n-th song)."), QStringLiteral("FILE")};
    QCommandLineOption karaoke{QStringLiteral("karaoke"), QStringLiteral("A KSC karaoke script (repeatable; the n-th belongs to the n-th song)."), QStringLiteral("FILE")};
    QCommandLineOption lyricsType{QStringLiteral("lyrics-type"), QStringLiteral("With songs and karaoke scripts: lrc, ksc or both (default)."), QStringLiteral("lrc|ksc|both")};
    QCommandLineOption text{QStringLiteral("text"), QStringLiteral("A text effect: \"mm:ss|text|motion name|colour|font|size\" (repeatable). The colour is a name (") + typedColourNames() + QStringLiteral(") or #rrggbb."), QStringLiteral("SPEC")};
    QCommandLineOption overlay{QStringLiteral("overlay"), QStringLiteral("A picture over the album (PNG, JPEG, GIF): \"FILE|start s|duration s|x,y,w,h|opacity %\", the place on the 1920x1080 frame (repeatable)."), QStringLiteral("SPEC")};
    QCommandLineOption intro{QStringLiteral("intro"), QStringLiteral("An intro video (any format FFmpeg reads) played before the first template, with its own sound."), QStringLiteral("FILE")};
    QCommandLineOption musicFromStart{QStringLiteral("music-from-start"), QStringLiteral("With --intro: the album's music plays from the first frame, under the intro.")};
    QCommandLineOption kind{QStringLiteral("kind"), QStringLiteral("Output kind (default DVD). IMAGES (also XLTP) writes numbered pictures into the new folder OUT."), QStringLiteral("VCD|SVCD|DVD|AVI|MP4|IMAGES")};
    QCommandLineOption imageFormat{QStringLiteral("image-format"), QStringLiteral("Picture format of IMAGES (default JPG)."), QStringLiteral("JPG|BMP|TGA|PCX")};
    QCommandLineOption tv{QStringLiteral("tv"), QStringLiteral("TV system (default PAL)."), QStringLiteral("PAL|NTSC")};
    QCommandLineOption quality{QStringLiteral("quality"), QStringLiteral("Picture quality (default high)."), QStringLiteral("high|normal")};
    QCommandLineOption size{QStringLiteral("size"), QStringLiteral("Output size: VCD 320x176 to 1280x720, the others 32x32 to 1920x1080 (1280x720 at normal quality); DVD at 720x576 or 720x480 is written for the disc (default 1280x720 for VCD, 1920x1080 otherwise)."), QStringLiteral("WxH")};
    QCommandLineOption sync{QStringLiteral("sync"), QStringLiteral("What sets the album length (default photos)."), QStringLiteral("photos|music")};
    QCommandLineOption loopMusic{QStringLiteral("loop-music"), QStringLiteral("Under --sync photos: repeat the songs until the pictures end.")};
    QCommandLineOption loopPictures{QStringLiteral("loop-pictures"), QStringLiteral("Under --sync music: repeat the templates until the music ends.")};
    QCommandLineOption landscapeCrop{QStringLiteral("landscape-crop"), QStringLiteral("Landscape photos: full screen (default) or the template's own effect."), QStringLiteral("full|template")};
    QCommandLineOption portraitCrop{QStringLiteral("portrait-crop"), QStringLiteral("Portrait photos: partial zoom (default) or the template's own effect."), QStringLiteral("zoom|template")};
    QCommandLineOption verbose{QStringLiteral("verbose"), QStringLiteral("After the render, print its log (the encoder's steps and FFmpeg's own messages) on stderr.")};
    QCommandLineOption strict{QStringLiteral("strict"), QStringLiteral("Refuse the whole run, naming every such file, when a photo, song, lyrics file or karaoke script cannot be used (by default each is skipped with a warning).")};
    QCommandLineOption seed{QStringLiteral("seed"), QStringLiteral("Seed of the template draws, for a repeatable album."), QStringLiteral("N")};
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The album file (the kind's extension is added when missing), or the new folder for IMAGES. Only the last folder of the path is made when missing; the album appears under its name once it is complete."), QStringLiteral("OUT")};
};

Result<MakeRequest> readRequest(const QCommandLineParser& parser, const Options& o)
{
    using Failure = Result<MakeRequest>;
    MakeRequest request;
    request.photos = photoFilesFrom(parser.values(o.photos) + parser.positionalArguments());
    if (request.photos.isEmpty())
        return Failure::failure(QStringLiteral("make：没有给出相片（用 --photos FILE|DIR）"));
    request.music = absolutePaths(parser.values(o.music));
    request.lyrics = absolutePaths(parser.values(o.lyrics));
    request.karaoke = absolutePaths(parser.values(o.karaoke));
    for (const QString& spec : parser.values(o.text)) {
        Result<TextEffectDraft> draft = parseText(spec);
        if (!draft.ok())
            return Failure::failure(draft.error());
        request.texts << draft.value();
    }
    for (const QString& spec : parser.values(o.overlay)) {
        Result<PictureEffectDraft> draft = parsePictureEffectSpec(spec);
        if (!draft.ok())
            return Failure::failure(draft.error());
        request.overlays << draft.value();
    }

    struct Choice {
        const QCommandLineOption& option;
        QString& target;
        QList<std::pair<QString, QString>> choices;
    };
    QList<std::pair<QString, QString>> formatChoices;
    for (const QString& format : imageSequenceFormats())
        formatChoices.append({format, format});
    const QList<Choice> choices{
        {o.kind, request.kind, {{"VCD", kw::kindVcd}, {"SVCD", kw::kindSvcd}, {"DVD", kw::kindDvd}, {"AVI", kw::kindAvi}, {"MP4", kw::kindMp4}, {"IMAGES", kw::kindImages}, {"XLTP", kw::kindImages}}},
        {o.imageFormat, request.imageFormat, formatChoices},
        {o.tv, request.tvSystem, {{"PAL", kw::tvPal}, {"NTSC", kw::tvNtsc}}},
        {o.quality, request.quality, {{"high", kw::qualityHigh}, {"normal", kw::qualityNormal}}},
        {o.sync, request.syncMode, {{"photos", kw::syncPhotos}, {"music", kw::syncMusic}}},
        {o.landscapeCrop, request.landscapeCrop, {{"full", kw::landscapeCropFull}, {"template", kw::landscapeCropTemplate}}},
        {o.portraitCrop, request.portraitCrop, {{"zoom", kw::portraitCropZoom}, {"template", kw::portraitCropTemplate}}},
        {o.lyricsType, request.lyricsType, {{"lrc", lyricsType::lrc}, {"ksc", lyricsType::karaoke}, {"both", lyricsType::both}}},
    };
    for (const Choice& choice : choices) {
        if (!parser.isSet(choice.option))
            continue;
        const Result<QString> value = choose(choice.option.names().first(), parser.value(choice.option), choice.choices);
        if (!value.ok())
            return Failure::failure(value.error());
        choice.target = value.value();
    }
    if (parser.isSet(o.imageFormat) && request.kind != kw::kindImages)
        return Failure::failure(QStringLiteral("make：--image-format 只用于 --kind IMAGES"));
    request.loopMusic = parser.isSet(o.loopMusic);
    request.strict = parser.isSet(o.strict);
    request.verbose = parser.isSet(o.verbose);
    if (parser.isSet(o.intro))
        request.intro = QFileInfo(parser.value(o.intro)).absoluteFilePath();
    request.musicFromStart = parser.isSet(o.musicFromStart);
    if (request.musicFromStart && request.intro.isEmpty())
        return Failure::failure(QStringLiteral("make：--music-from-start 只与 --intro 一起使用"));
    request.loopPictures = parser.isSet(o.loopPictures);

    request.size = outputSizeList(request.kind).defaultSize();
    if (parser.isSet(o.size)) {
        static const QRegularExpression wxh(QStringLiteral("^(\\d{1,9})[xX×](\\d{1,9})$"));
        const QRegularExpressionMatch match = wxh.match(parser.value(o.size));
        if (!match.hasMatch())
            return Failure::failure(QStringLiteral("make：--size 须为 宽x高，例如 1280x720"));
        const Result<QSize> size = checkedOutputSize(request.kind, request.quality,
                                                     QSize(match.captured(1).toInt(), match.captured(2).toInt()));
        if (!size.ok())
            return Failure::failure(QStringLiteral("make：--size：") + size.error());
        request.size = size.value();
    }
    if (parser.isSet(o.seed)) {
        bool ok = false;
        request.seed = parser.value(o.seed).toULongLong(&ok);
        if (!ok)
            return Failure::failure(QStringLiteral("make：--seed 须为整数"));
    }
    request.output = parser.value(o.output);
    if (request.output.isEmpty())
        return Failure::failure(QStringLiteral("make：没有给出输出（用 -o OUT）"));
    return Result<MakeRequest>::success(request);
}

void applySettings(AlbumSettings& settings, const MakeRequest& request)
{
    settings.outputKind = request.kind;
    settings.tvSystem = request.tvSystem;
    settings.quality = request.quality;
    settings.landscapeCrop = request.landscapeCrop;
    settings.portraitCrop = request.portraitCrop;
}

void applyAlbumLength(AlbumDocument& document, const MakeRequest& request)
{
    document.change(QStringLiteral("相册时长"), [&](AlbumModel& album) {
        prepareAlbumLengthDialog(album, album.settings);
        if (request.syncMode == kw::syncMusic && !album.music.isEmpty())
            chooseMusicLengthRule(album.settings);
        else
            choosePhotoLengthRule(album.settings);
        album.settings.loopMusic = request.loopMusic;
        album.settings.loopPictures = request.loopPictures && album.settings.syncMode == kw::syncMusic;
    });
}

// The import of a batch: a photo that cannot be read is left out with a line naming it and why,
// and the rest imported, so every bad photo is named.
Status importPhotosSkippingUnreadable(AlbumDocument& document, const Workspace& workspace, const QStringList& photos,
                                      QStringList& leftOut, RandomSource& random)
{
    const ImportReport report = document.change(QStringLiteral("添加相片"), [&](AlbumModel& album) {
        return importPhotos(album, workspace, photos, noProgress(), random);
    });
    if (!report.failure.ok())
        return report.failure;
    for (const QString& refused : report.refused)
        leftOut << QStringLiteral("已跳过相片：") + refused;
    return report.added > 0 ? Status::success() : Status::failure(QStringLiteral("没有可以读取的相片。"));
}

// Where the render writes, and the folder this run made for it (removed again when the run does
// not finish, so a mistyped path leaves nothing behind).
struct PreparedOutput {
    QString path;
    QString madeFolder;
};

// The output path as the launchers make it: the file with its extension, or a new folder. The
// folder that holds it is made when missing, but only that one level: a path whose upper folders
// do not exist is more likely mistyped than meant.
Result<PreparedOutput> prepareOutput(const MakeRequest& request)
{
    using R = Result<PreparedOutput>;
    const QString target = QFileInfo(request.output).absoluteFilePath();
    PreparedOutput prepared;
    if (request.kind == kw::kindImages) {
        const Result<QString> path = prepareImageSequenceFolder(target, request.imageFormat);
        if (!path.ok())
            return R::failure(path.error());
        prepared.path = path.value();
    } else {
        prepared.path = videoOutputPath(*videoLauncher(request.kind), target);
    }
    const QString folder = QFileInfo(request.kind == kw::kindImages ? target : prepared.path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir())
            return R::failure(QStringLiteral("输出文件夹“%1”的上一级文件夹不存在，请检查输出路径。").arg(QDir::toNativeSeparators(folder)));
        if (!QDir().mkdir(folder))
            return R::failure(folderNotCreatedMessage(folder));
        prepared.madeFolder = folder;
    }
    return R::success(prepared);
}

class SignalGuard {
public:
    SignalGuard()
    {
        stopSignal.store(0);
        for (const int signal : stopSignals)
            m_previous[signal] = std::signal(signal, onStopSignal);
        // With the terminal or a pipe reader gone, writing the progress must not end the run
        // before it has cleaned up.
        m_previousPipe = std::signal(SIGPIPE, SIG_IGN);
    }
    ~SignalGuard()
    {
        for (const int signal : stopSignals)
            std::signal(signal, m_previous[signal]);
        std::signal(SIGPIPE, m_previousPipe);
    }

private:
    static constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
    std::map<int, void (*)(int)> m_previous;
    void (*m_previousPipe)(int);
};

int make(const MakeRequest& request, const CommandWorkspace& work)
{
    SignalGuard signals;
    const Workspace& workspace = work.workspace;
    AlbumDocument document;
    startUpReporting(document, workspace);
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
        if (!output.value().madeFolder.isEmpty())
            QDir().rmdir(output.value().madeFolder);
        return finish(code);
    };
    const auto fail = [&](const QString& error) {
        printErr(error);
        if (const QString full = work.run->spaceShortageNotice(); !full.isEmpty())
            printErr(full);
        return abandon(exitFailure);
    };

    document.change(QStringLiteral("其它设置"), [&](AlbumModel& album) { applySettings(album.settings, request); });
    const std::unique_ptr<RandomSource> random = request.seed ? seededRandomSource(*request.seed) : clockRandomSource();
    const SongInputs songs = checkSongInputs(request.music, request.lyrics, request.karaoke);
    QStringList leftOut = songs.leftOut;
    const Status photosImported = importPhotosSkippingUnreadable(document, workspace, request.photos, leftOut, *random);
    if (request.strict && !leftOut.isEmpty()) {
        printErr(QStringLiteral("有 %1 个文件无法使用，按 --strict 不制作相册：").arg(leftOut.size()));
        for (const QString& line : leftOut)
            printErr(line);
        return abandon(exitFailure);
    }
    for (const QString& line : leftOut)
        printErr(QStringLiteral("警告：") + line);
    if (!photosImported.ok())
        return fail(photosImported.error());
    if (stopRequested())
        return abandon(stoppedExitCode());
    // Each step is the desktop's action of the same name.
    const QList<std::pair<QString, std::function<ImportReport(AlbumModel&)>>> imports{
        {QStringLiteral("添加音乐"), [&](AlbumModel& album) { return importMusic(album, workspace, songs.music); }},
        {QStringLiteral("添加歌词"), [&](AlbumModel& album) { return importLyrics(album, workspace, songs.lyrics); }},
        {QStringLiteral("导入卡拉OK歌词"), [&](AlbumModel& album) { return importKaraokeScripts(album, songs.karaoke); }},
    };
    for (const auto& [action, import] : imports) {
        if (const Status imported = document.change(action, import).status(); !imported.ok())
            return fail(imported.error());
        if (stopRequested())
            return abandon(stoppedExitCode());
    }
    if (songs.lyrics.size() != request.lyrics.size() || songs.music.size() != request.music.size())
        bindAsGiven(document, songs);
    const Status effectsAdded = document.change(QStringLiteral("文字特效"), [&](AlbumModel& album) {
        for (const TextEffectDraft& draft : request.texts) {
            if (const Status added = addTextEffect(album.textEffects, draft); !added.ok())
                return added;
        }
        for (const PictureEffectDraft& draft : request.overlays) {
            if (const Status added = addPictureEffect(album.pictureEffects, draft); !added.ok())
                return added;
        }
        return Status::success();
    });
    if (!effectsAdded.ok())
        return fail(effectsAdded.error());
    if (!request.intro.isEmpty()) {
        const Result<IntroVideoInfo> intro = probeIntroVideo(request.intro);
        if (!intro.ok())
            return fail(intro.error());
        document.change(QStringLiteral("片头视频"), [&](AlbumModel& album) {
            album.settings.introVideo = request.intro;
            album.settings.introFrames = intro.value().albumFrames;
            album.settings.musicFromStart = request.musicFromStart;
        });
    }
    applyAlbumLength(document, request);
    if (const Status photos = checkPhotosPresent(document.album()); !photos.ok())
        return fail(photos.error());

    RenderJob job(document.album(), workspace, RenderRequest{output.value().path, request.size, request.lyricsType});
    RenderResult result;
    {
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
    if (result.outcome == RenderOutcome::Stopped || stopRequested()) {
        printErr(QStringLiteral("已停止制作，未完成的输出已删除。"));
        return abandon(stoppedExitCode());
    }
    if (!result.ok())
        return fail(QStringLiteral("相册制作失败：") + result.error);
    const QString made = request.kind == kw::kindImages ? QFileInfo(output.value().path).absolutePath() : output.value().path;
    printOut(QStringLiteral("相册已生成：") + QDir::toNativeSeparators(made));
    return finish(exitOk);
}

}  // namespace

int runMake(const QStringList& args)
{
    QCommandLineParser parser;
    const Options options;
    parser.addOptions({options.photos, options.music, options.lyrics, options.karaoke, options.lyricsType, options.text, options.overlay, options.intro, options.musicFromStart,
                       options.kind, options.imageFormat, options.tv, options.quality, options.size, options.sync,
                       options.loopMusic, options.loopPictures, options.landscapeCrop, options.portraitCrop, options.strict, options.verbose, options.seed,
                       options.output});
    parser.addPositionalArgument(QStringLiteral("FILE|DIR"), QStringLiteral("More photos."), QStringLiteral("[FILE|DIR…]"));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("make"),
                      QStringLiteral("Makes an album in one go, as the desktop does: imports the photos, songs, lyrics and "
                                     "karaoke scripts, adds the text effects, then renders every frame into the output. "
                                     "Ctrl-C (or a closed terminal) stops the render and removes the unfinished output."),
                      args, code))
        return code;
    const Result<MakeRequest> request = readRequest(parser, options);
    if (!request.ok()) {
        printErr(request.error());
        return exitUsage;
    }
    const std::optional<CommandWorkspace> work = workspaceFrom(parser);
    if (!work)
        return exitFailure;
    return make(request.value(), *work);
}

}  // namespace xc::cli
