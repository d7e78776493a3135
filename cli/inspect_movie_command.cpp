/*
 * Renders chosen frames of one template movie to PNG files. runInspectMovie checks all options,
 * creates a TemplateStage for scratch space and places the movie there: copied when it is JSON,
 * decoded when it is a package. It then copies the numbered pictures into the stage's picture and
 * movie folders. Only after that does it load the movie into a FlashTemplatePlayer, so the
 * pictures are already where the movie reads them. Each frame is selected with FrameNum, painted
 * into one reused QImage and saved, and its path is printed.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "media/flash_template_player.h"
#include "templates/package_codec.h"
#include "templates/template_stage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace xc::cli {

namespace {

// A movie is given either as its Lottie JSON or as a template package.
Status placeMovie(const QString& file, const QString& target, const QString& scratchPrefix)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("inspect movie：无法读取 %1").arg(file));
    // Sniffs the first 64 bytes. If they start with a brace after trimming whitespace, the file is
    // taken as JSON and copied as is; anything else goes to decodePackage, with scratchPrefix for
    // its intermediate files. QFile::copy does not overwrite an existing target.
    if (input.read(64).trimmed().startsWith('{'))
        return QFile::copy(file, target) ? Status::success() : Status::failure(QStringLiteral("inspect movie：无法复制 %1").arg(file));
    return decodePackage(file, scratchPrefix, target);
}

// Copies DIR/picture_N.* to the places the movie reads them from.
void placePictures(const QDir& pictures, const TemplateStage& stage)
{
    // The number is parsed again as an int, so picture_07.jpg and picture_7.jpg both become
    // picture_7.rar. The same holds for picture_1.jpg and picture_1.png. In name order the later
    // entry overwrites the earlier one.
    static const QRegularExpression pictureName(QStringLiteral("^picture_(\\d+)\\.[A-Za-z]+$"));
    for (const QFileInfo& entry : pictures.entryInfoList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = pictureName.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const QString name = QStringLiteral("picture_%1.rar").arg(match.captured(1).toInt());
        // Number 0 is the start picture and goes to the picture folder; every other number goes to
        // the movie folder.
        const QString target = (match.captured(1).toInt() == 0 ? stage.pictureFolder() : stage.movieFolder()) + name;
        // The old file is removed first because QFile::copy does not overwrite. The results of
        // both calls are ignored, so a picture that fails to copy is skipped silently.
        QFile::remove(target);
        QFile::copy(entry.absoluteFilePath(), target);
    }
}

// Only a lowercase x between two integers passes, each from 1 to 8192. "1920x1080" passes, while
// "1920X1080" and "0x100" fail. On failure size may already hold a partial value, so the caller
// uses it only when this returns true.
bool parseSize(const QString& text, QSize& size)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool widthOk = false, heightOk = false;
    if (parts.size() == 2)
        size = QSize(parts[0].toInt(&widthOk), parts[1].toInt(&heightOk));
    return widthOk && heightOk && size.width() > 0 && size.height() > 0 && size.width() <= 8192 && size.height() <= 8192;
}

// Parses a comma list of non-negative integers and skips empty pieces, so "0,,50, 99" gives 0, 50
// and 99. One bad piece fails the whole list, and so does a list with no numbers. Frames are
// appended to whatever the list already holds.
bool parseFrames(const QString& text, QList<int>& frames)
{
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int frame = part.trimmed().toInt(&ok);
        if (!ok || frame < 0)
            return false;
        frames << frame;
    }
    return !frames.isEmpty();
}

}  // namespace

int runInspectMovie(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption picturesOption(QStringLiteral("pictures"),
                                            QStringLiteral("Folder with picture_0.jpg (the start picture), picture_1.jpg, … (the slots)."),
                                            QStringLiteral("DIR"));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("Frames to render, e.g. 0,50,99 (default: first, middle, last)."),
                                          QStringLiteral("LIST"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Frame size WxH (default 1920x1080)."), QStringLiteral("WxH"),
                                        QStringLiteral("1920x1080"));
    const QCommandLineOption outputOption(QStringList{"o", "output"}, QStringLiteral("Folder the PNG frames are written to."),
                                          QStringLiteral("OUTDIR"));
    parser.addOptions({picturesOption, framesOption, sizeOption, outputOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The movie: its Lottie JSON or a template package."));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("inspect movie"),
                      QStringLiteral("Renders chosen frames of one template movie to PNG files frame_NNNN.png, with the "
                                     "pictures it shows taken from a folder."),
                      args, code))
        return code;

    QSize size;
    QList<int> frames;
    if (parser.positionalArguments().size() != 1) {
        printErr(QStringLiteral("inspect movie：需要正好一个文件 FILE"));
        return exitUsage;
    }
    if (!parser.isSet(picturesOption) || !parser.isSet(outputOption)) {
        printErr(QStringLiteral("inspect movie：需要 --pictures DIR 和 -o OUTDIR"));
        return exitUsage;
    }
    if (!parseSize(parser.value(sizeOption), size)) {
        printErr(QStringLiteral("inspect movie：--size 须为 宽x高，例如 1920x1080"));
        return exitUsage;
    }
    if (parser.isSet(framesOption) && !parseFrames(parser.value(framesOption), frames)) {
        printErr(QStringLiteral("inspect movie：--frames 须列出帧号，例如 0,50,99"));
        return exitUsage;
    }
    const QDir pictures(parser.value(picturesOption));
    if (!pictures.exists()) {
        printErr(QStringLiteral("inspect movie：图片文件夹 %1 不存在").arg(pictures.path()));
        return exitFailure;
    }

    // TemplateStage supplies the folders and paths that the movie and pictures are placed into. If
    // isValid() is false, the run stops before anything is placed.
    const TemplateStage stage;
    if (!stage.isValid()) {
        printErr(QStringLiteral("inspect movie：无法创建临时文件夹"));
        return exitFailure;
    }
    const QString moviePath = stage.moviePath();
    const Status placed = placeMovie(parser.positionalArguments().first(), moviePath, stage.scratchPrefix());
    if (!placed.ok()) {
        printErr(placed.error());
        return exitFailure;
    }
    placePictures(pictures, stage);

    FlashTemplatePlayer player(size);
    const Status loaded = player.Movie(moviePath);
    if (!loaded.ok()) {
        printErr(QStringLiteral("inspect movie：") + loaded.error());
        return exitFailure;
    }
    const int total = player.TotalFrames();
    // Without --frames the first, middle and last frames are rendered. For 100 frames that is 0,
    // 50 and 99; for a one-frame movie all three are 0, and the same file is written three times.
    if (frames.isEmpty())
        frames = {0, total / 2, total - 1};
    for (int frame : frames) {
        // Every frame is checked against the total before the output folder is made or anything is
        // written.
        if (frame >= total) {
            printErr(QStringLiteral("inspect movie：第 %1 帧超出了动画的 %2 帧").arg(frame).arg(total));
            return exitUsage;
        }
    }

    const QDir output(parser.value(outputOption));
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(output.path())) {
        printErr(QStringLiteral("inspect movie：无法创建 %1").arg(output.path()));
        return exitFailure;
    }
    QImage image;
    for (int frame : frames) {
        player.FrameNum(frame);
        player.paintFrame(image);
        // Frame numbers are zero-padded to four digits, so frame 7 gives frame_0007.png. Frame
        // 12345 just gets a five-digit name.
        const QString file = output.filePath(QStringLiteral("frame_%1.png").arg(frame, 4, 10, QLatin1Char('0')));
        if (!image.save(file, "PNG")) {
            printErr(QStringLiteral("inspect movie：无法写入 %1").arg(file));
            return exitFailure;
        }
        printOut(file);
    }
    return exitOk;
}

}  // namespace xc::cli
