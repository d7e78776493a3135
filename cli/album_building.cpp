/*
 * Turns the command line of an album command into an AlbumRequest, then builds an album document
 * from that request. readAlbumRequest gathers photos, songs, text and overlay specs and the named
 * choices, and fails with a message on the first bad one. chooseOption and readChoices map a
 * command-line word, in any case, to its stored keyword. buildAlbum applies the request as a
 * series of named document changes (settings, photos, music, lyrics, karaoke, effects, intro,
 * length), each its own undo step, and polls stop() between them. Unusable inputs are collected;
 * under --strict they refuse the run, otherwise they are printed as warnings.
 */
#include "cli/album_building.h"

#include "cli/cli_support.h"
#include "cli/make_inputs.h"
#include "cli/text_colours.h"

#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_document.h"
#include "core/import_report.h"
#include "effects/album_length.h"
#include "media/intro_video.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "render/output_settings.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace xc::cli {

namespace {

// Each path is made absolute against the current directory; the file need not exist.
QStringList absolutePaths(const QStringList& files)
{
    QStringList out;
    for (const QString& file : files)
        out << QFileInfo(file).absoluteFilePath();
    return out;
}

// "mm:ss|text|motion name|colour name|font|size".
Result<TextEffectDraft> parseText(const QString& command, const QString& spec)
{
    // Every failure message names the command and the whole spec as given.
    const auto fail = [&](const QString& why) {
        return Result<TextEffectDraft>::failure(QStringLiteral("%1：--text “%2”：%3").arg(command, spec, why));
    };
    // A spec splits into exactly six fields on '|', as in "01:30|hello|motion|红色|宋体|24". A text
    // that itself contains '|' gives more than six fields and is refused.
    const QStringList fields = spec.split(QLatin1Char('|'));
    if (fields.size() != 6)
        return fail(QStringLiteral("需要六项：分:秒|文字|运动方式|颜色|字体|字号"));
    // Minutes and seconds are two digits each, 00 … 59; "1:30" and "60:00" are refused.
    static const QRegularExpression time(QStringLiteral("^([0-5]\\d):([0-5]\\d)$"));
    const QRegularExpressionMatch start = time.match(fields[0]);
    if (!start.hasMatch())
        return fail(QStringLiteral("开始时间须为 分:秒（00:00 … 59:59）"));
    if (!motionNames().contains(fields[2]))
        return fail(QStringLiteral("没有这种运动方式，可用：") + motionNames().join(QStringLiteral("、")));
    // The colour is stored twice: as its name and as its numeric value, written in decimal.
    const std::optional<TypedColour> colour = typedColour(fields[3]);
    if (!colour)
        return fail(QStringLiteral("没有这种颜色（例如 红色、red、clRed 或 #ff0000）"));
    // The size must be one of the font size entries; the font name field is not checked.
    if (!fontSizeEntries().contains(fields[5]))
        return fail(QStringLiteral("字号须为 10 … 40"));
    TextEffectDraft draft;
    // The captured digits stay as text, so "01:30" gives minute "01" and second "30".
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

void applySettings(AlbumSettings& settings, const AlbumRequest& request)
{
    // Only these five output settings are copied; every other album setting keeps its value.
    settings.outputKind = request.kind;
    settings.tvSystem = request.tvSystem;
    settings.quality = request.quality;
    settings.landscapeCrop = request.landscapeCrop;
    settings.portraitCrop = request.portraitCrop;
}

void applyAlbumLength(AlbumDocument& document, const AlbumRequest& request)
{
    // The whole length choice is one undo step.
    document.change(QStringLiteral("相册时长"), [&](AlbumModel& album) {
        prepareAlbumLengthDialog(album, album.settings);
        // The music rule is chosen only when songs are present. Without music the photo rule is
        // used, even if --sync music was asked for.
        if (request.syncMode == kw::syncMusic && !album.music.isEmpty())
            chooseMusicLengthRule(album.settings);
        else
            choosePhotoLengthRule(album.settings);
        album.settings.loopMusic = request.loopMusic;
        // The sync mode is read after the rule is chosen, so --loop-pictures is kept only when the
        // album ends up in music sync.
        album.settings.loopPictures = request.loopPictures && album.settings.syncMode == kw::syncMusic;
    });
}

// The import of a batch: a photo that cannot be read is left out with a line naming it and why,
// and the rest imported, so every bad photo is named.
Status importPhotosSkippingUnreadable(AlbumDocument& document, const Workspace& workspace, const QStringList& photos,
                                      QStringList& leftOut, RandomSource& random)
{
    // The import is one undo step. Its report carries a hard failure, the refused file names and
    // the number of photos added.
    const ImportReport report = document.change(QStringLiteral("添加相片"), [&](AlbumModel& album) {
        return importPhotos(album, workspace, photos, noProgress(), random);
    });
    // On a hard failure, the refused names are not added to leftOut.
    if (!report.failure.ok())
        return report.failure;
    for (const QString& refused : report.refused)
        leftOut << QStringLiteral("已跳过相片：") + refused;
    // If every photo was refused, the import fails with "no readable photos", though each refused
    // file is still listed in leftOut.
    return report.added > 0 ? Status::success() : Status::failure(QStringLiteral("没有可以读取的相片。"));
}

// Binds an option to the request field it fills, by reference, with its (command-line word, stored
// keyword) pairs.
struct Choice {
    const QCommandLineOption& option;
    QString& target;
    QList<std::pair<QString, QString>> choices;
};

// The choices given on the command line into their targets; the others keep theirs.
Status readChoices(const QCommandLineParser& parser, const QString& command, const QList<Choice>& choices)
{
    // An option that was not given is skipped, so its target keeps its default. The first bad
    // value stops the loop, and earlier targets keep what was already written to them.
    for (const Choice& choice : choices) {
        if (!parser.isSet(choice.option))
            continue;
        // The option's first name goes into any failure message.
        const Result<QString> value = chooseOption(command, choice.option.names().first(), parser.value(choice.option), choice.choices);
        if (!value.ok())
            return Status::failure(value.error());
        choice.target = value.value();
    }
    return Status::success();
}

}  // namespace

AlbumOptions::AlbumOptions()
    : photos{QStringLiteral("photos"), QStringLiteral("A photo, or a folder whose .jpg/.jpeg files are added in name order (repeatable; more may follow as arguments)."), QStringLiteral("FILE|DIR")},
      music{QStringLiteral("music"), QStringLiteral("A song (repeatable, in album order)."), QStringLiteral("FILE")},
      lyrics{QStringLiteral("lyrics"), QStringLiteral("An LRC lyrics file (repeatable; the n-th is bound to the n-th song)."), QStringLiteral("FILE")},
      karaoke{QStringLiteral("karaoke"), QStringLiteral("A KSC karaoke script (repeatable; the n-th belongs to the n-th song)."), QStringLiteral("FILE")},
      text{QStringLiteral("text"), QStringLiteral("A text effect: \"mm:ss|text|motion name|colour|font|size\" (repeatable). The colour is a name (") + typedColourNames() + QStringLiteral(") or #rrggbb."), QStringLiteral("SPEC")},
      overlay{QStringLiteral("overlay"), QStringLiteral("A picture over the album (PNG, JPEG, GIF): \"FILE|start s|duration s|x,y,w,h|opacity %\", the place on the 1920x1080 frame (repeatable)."), QStringLiteral("SPEC")},
      intro{QStringLiteral("intro"), QStringLiteral("An intro video (any format FFmpeg reads) played before the first template, with its own sound."), QStringLiteral("FILE")},
      musicFromStart{QStringLiteral("music-from-start"), QStringLiteral("With --intro: the album's music plays from the first frame, under the intro.")},
      kind{QStringLiteral("kind"), QStringLiteral("Output kind (default DVD). IMAGES (also XLTP) writes numbered pictures into the new folder OUT."), QStringLiteral("VCD|SVCD|DVD|AVI|MP4|IMAGES")},
      tv{QStringLiteral("tv"), QStringLiteral("TV system (default PAL)."), QStringLiteral("PAL|NTSC")},
      quality{QStringLiteral("quality"), QStringLiteral("Picture quality (default high)."), QStringLiteral("high|normal")},
      sync{QStringLiteral("sync"), QStringLiteral("What sets the album length (default photos)."), QStringLiteral("photos|music")},
      loopMusic{QStringLiteral("loop-music"), QStringLiteral("Under --sync photos: repeat the songs until the pictures end.")},
      loopPictures{QStringLiteral("loop-pictures"), QStringLiteral("Under --sync music: repeat the templates until the music ends.")},
      landscapeCrop{QStringLiteral("landscape-crop"), QStringLiteral("Landscape photos: full screen (default) or the template's own effect."), QStringLiteral("full|template")},
      portraitCrop{QStringLiteral("portrait-crop"), QStringLiteral("Portrait photos: partial zoom (default) or the template's own effect."), QStringLiteral("zoom|template")},
      strict{QStringLiteral("strict"), QStringLiteral("Refuse the whole run, naming every such file, when a photo, song, lyrics file or karaoke script cannot be used (by default each is skipped with a warning).")},
      seed{QStringLiteral("seed"), QStringLiteral("Seed of the template draws, for a repeatable album."), QStringLiteral("N")}
{
}

QList<QCommandLineOption> AlbumOptions::all() const
{
    return {photos, music, lyrics, karaoke, text, overlay, intro, musicFromStart, kind, tv, quality, sync, loopMusic, loopPictures,
            landscapeCrop, portraitCrop, strict, seed};
}

// The match ignores case, so "pal" gives the keyword for "PAL"; the first match wins. A failure
// lists every word, as in PAL|NTSC.
Result<QString> chooseOption(const QString& command, const QString& option, const QString& given,
                             const QList<std::pair<QString, QString>>& choices)
{
    QStringList names;
    for (const auto& [name, value] : choices) {
        if (given.compare(name, Qt::CaseInsensitive) == 0)
            return Result<QString>::success(value);
        names << name;
    }
    return Result<QString>::failure(QStringLiteral("%1：--%2 须为 %3 之一，不能是“%4”").arg(command, option, names.join(QLatin1Char('|')), given));
}

Status readOutputChoices(const QCommandLineParser& parser, const AlbumOptions& o, const QString& command, AlbumRequest& request)
{
    // IMAGES and XLTP both give the images kind.
    return readChoices(parser, command, {
        {o.kind, request.kind, {{"VCD", kw::kindVcd}, {"SVCD", kw::kindSvcd}, {"DVD", kw::kindDvd}, {"AVI", kw::kindAvi}, {"MP4", kw::kindMp4}, {"IMAGES", kw::kindImages}, {"XLTP", kw::kindImages}}},
        {o.tv, request.tvSystem, {{"PAL", kw::tvPal}, {"NTSC", kw::tvNtsc}}},
        {o.quality, request.quality, {{"high", kw::qualityHigh}, {"normal", kw::qualityNormal}}},
    });
}

Result<AlbumRequest> readAlbumRequest(const QCommandLineParser& parser, const AlbumOptions& o, const QString& command)
{
    using Failure = Result<AlbumRequest>;
    AlbumRequest request;
    // --photos values come before the positional arguments, so photos given by option come first
    // in the album.
    request.photos = photoFilesFrom(parser.values(o.photos) + parser.positionalArguments());
    if (request.photos.isEmpty())
        return Failure::failure(QStringLiteral("%1：没有给出相片（用 --photos FILE|DIR）").arg(command));
    request.music = absolutePaths(parser.values(o.music));
    request.lyrics = absolutePaths(parser.values(o.lyrics));
    request.karaoke = absolutePaths(parser.values(o.karaoke));
    // Specs are parsed in the order given, and the first bad one ends the read.
    for (const QString& spec : parser.values(o.text)) {
        Result<TextEffectDraft> draft = parseText(command, spec);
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

    const Status output = readOutputChoices(parser, o, command, request);
    if (!output.ok())
        return Failure::failure(output.error());
    const Status crops = readChoices(parser, command, {
        {o.sync, request.syncMode, {{"photos", kw::syncPhotos}, {"music", kw::syncMusic}}},
        {o.landscapeCrop, request.landscapeCrop, {{"full", kw::landscapeCropFull}, {"template", kw::landscapeCropTemplate}}},
        {o.portraitCrop, request.portraitCrop, {{"zoom", kw::portraitCropZoom}, {"template", kw::portraitCropTemplate}}},
    });
    if (!crops.ok())
        return Failure::failure(crops.error());
    request.loopMusic = parser.isSet(o.loopMusic);
    request.loopPictures = parser.isSet(o.loopPictures);
    request.strict = parser.isSet(o.strict);
    // The intro stays empty unless given; the --music-from-start check below relies on that.
    if (parser.isSet(o.intro))
        request.intro = QFileInfo(parser.value(o.intro)).absoluteFilePath();
    request.musicFromStart = parser.isSet(o.musicFromStart);
    if (request.musicFromStart && request.intro.isEmpty())
        return Failure::failure(QStringLiteral("%1：--music-from-start 只与 --intro 一起使用").arg(command));
    if (parser.isSet(o.seed)) {
        bool ok = false;
        // The seed is an unsigned 64-bit value; a value such as "abc" fails.
        request.seed = parser.value(o.seed).toULongLong(&ok);
        if (!ok)
            return Failure::failure(QStringLiteral("%1：--seed 须为整数").arg(command));
    }
    return Result<AlbumRequest>::success(request);
}

BuiltAlbum buildAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumRequest& request,
                      const std::function<bool()>& stop)
{
    using Outcome = BuiltAlbum::Outcome;
    // A failure with an empty message is used under --strict, because the lines naming each file
    // have already been printed.
    const auto failed = [](const QString& error) { return BuiltAlbum{Outcome::Failed, error}; };
    const BuiltAlbum stopped{Outcome::Stopped, {}};

    // The settings come first, as their own undo step, before any photo is imported.
    document.change(QStringLiteral("其它设置"), [&](AlbumModel& album) { applySettings(album.settings, request); });
    // A seed of 0 still gives a seeded source, because only the optional being set is tested.
    const std::unique_ptr<RandomSource> random = request.seed ? seededRandomSource(*request.seed) : clockRandomSource();
    // Songs are checked before the photos, so unusable song files join unreadable photos in
    // leftOut, and --strict names them all together.
    const SongInputs songs = checkSongInputs(request.music, request.lyrics, request.karaoke);
    QStringList leftOut = songs.leftOut;
    const Status photosImported = importPhotosSkippingUnreadable(document, workspace, request.photos, leftOut, *random);
    // By this point the photos have already been imported into the document.
    if (request.strict && !leftOut.isEmpty()) {
        printErr(QStringLiteral("有 %1 个文件无法使用，按 --strict 不制作相册：").arg(leftOut.size()));
        for (const QString& line : leftOut)
            printErr(line);
        return failed({});
    }
    for (const QString& line : leftOut)
        printErr(QStringLiteral("警告：") + line);
    if (!photosImported.ok())
        return failed(photosImported.error());
    // stop() is only polled between steps; a step already under way runs to its end.
    if (stop())
        return stopped;
    // Each step is the desktop's action of the same name.
    const QList<std::pair<QString, std::function<ImportReport(AlbumModel&)>>> imports{
        {QStringLiteral("添加音乐"), [&](AlbumModel& album) { return importMusic(album, workspace, songs.music); }},
        {QStringLiteral("添加歌词"), [&](AlbumModel& album) { return importLyrics(album, workspace, songs.lyrics); }},
        {QStringLiteral("导入卡拉OK歌词"), [&](AlbumModel& album) { return importKaraokeScripts(album, songs.karaoke); }},
    };
    for (const auto& [action, import] : imports) {
        // Each import is one undo step named as the desktop action, and the first failure ends the
        // build.
        if (const Status imported = document.change(action, import).status(); !imported.ok())
            return failed(imported.error());
        if (stop())
            return stopped;
    }
    // Called only when some song or lyrics file was left out, so the checked lists no longer match
    // the request's counts.
    if (songs.lyrics.size() != request.lyrics.size() || songs.music.size() != request.music.size())
        bindAsGiven(document, songs);
    // Text and picture effects are added as one undo step, texts before pictures, and the first
    // effect that fails ends it.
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
        return failed(effectsAdded.error());
    if (!request.intro.isEmpty()) {
        // The intro is probed before any change, so an unreadable video fails without touching the
        // document.
        const Result<IntroVideoInfo> intro = probeIntroVideo(request.intro);
        if (!intro.ok())
            return failed(intro.error());
        document.change(QStringLiteral("片头视频"), [&](AlbumModel& album) {
            album.settings.introVideo = request.intro;
            album.settings.introFrames = intro.value().albumFrames;
            album.settings.musicFromStart = request.musicFromStart;
        });
    }
    // The length rule comes last, after the music is in, because it tests whether the album has
    // any songs.
    applyAlbumLength(document, request);
    // The photos are checked once more at the end, after every other step.
    if (const Status photos = checkPhotosPresent(document.album()); !photos.ok())
        return failed(photos.error());
    return {};
}

}  // namespace xc::cli
