/*
 * Supplies the output choices the launchers and the size window work from: a fixed table of video
 * launchers looked up by kind, per-kind size lists with their preselected entry, the size limits
 * and the evenness check, and the naming of video files and image-sequence paths.
 * checkedOutputSize is built on outputSizeLimits, whose maximum comes from frameFormatFor or, when
 * that has no value, the album canvas; the other functions stand alone.
 */
#include "render/output_settings.h"

#include "core/album_model.h"
#include "core/keywords.h"
#include "media/conversion_output_plan.h"
#include "render/encoder_run.h"

#include <QDir>
#include <QFileInfo>

namespace xc {

const QList<VideoLauncher>& videoLaunchers()
{
    // Built once, on the first call; the list order is the order the launchers are offered in,
    // five entries from VCD to MP4.
    static const QList<VideoLauncher> launchers{
        {kw::kindVcd, QStringLiteral("VCD 格式相册"), QStringLiteral("*.mpg"), QStringLiteral(".mpg")},
        {kw::kindSvcd, QStringLiteral("SVCD 格式相册"), QStringLiteral("*.mpg"), QStringLiteral(".mpg")},
        {kw::kindDvd, QStringLiteral("DVD 格式相册"), QStringLiteral("*.mpg"), QStringLiteral(".mpg")},
        {kw::kindAvi, QStringLiteral("AVI 格式相册"), QStringLiteral("*.avi"), QStringLiteral(".avi")},
        {kw::kindMp4, QStringLiteral("MP4 格式相册"), QStringLiteral("*.mp4"), QStringLiteral(".mp4")},
    };
    return launchers;
}

// A linear search that returns a copy of the matching entry; an unlisted kind gives nullopt.
std::optional<VideoLauncher> videoLauncher(const QString& kind)
{
    for (const VideoLauncher& launcher : videoLaunchers()) {
        if (launcher.kind == kind)
            return launcher;
    }
    return std::nullopt;
}

OutputSizeList outputSizeList(const QString& kind)
{
    // Eight sizes in ascending order; the per-kind lists below are cut from or extended beyond
    // this one.
    static const QList<QSize> all{{320, 176}, {464, 256}, {640, 368}, {800, 480},
                                  {1280, 720}, {1440, 816}, {1600, 896}, {1920, 1080}};
    // VCD keeps the first five sizes, 320 × 176 to 1280 × 720, and index 4 preselects the largest
    // of them.
    if (kind == kw::kindVcd)
        return {all.mid(0, 5), 4};
    // DVD appends the PAL and NTSC disc sizes after the eight, but index 7 still preselects 1920 ×
    // 1080, so the disc sizes are listed last and are not chosen by default.
    if (kind == kw::kindDvd)
        return {all + QList<QSize>{dvdVideoPal, dvdVideoNtsc}, int(all.size()) - 1};
    return {all, int(all.size()) - 1};
}

QString outputSizeEntry(QSize size)
{
    const QString entry = QString::number(size.width()) + QStringLiteral(" × ") + QString::number(size.height());
    if (size == dvdVideoPal)
        return entry + QStringLiteral("（DVD播放机可播放，PAL）");
    if (size == dvdVideoNtsc)
        return entry + QStringLiteral("（DVD播放机可播放，NTSC）");
    return entry;
}

bool isDvdDiscSize(QSize size)
{
    return size == dvdVideoPal || size == dvdVideoNtsc;
}

QString outputSizeNote(const QString& kind, QSize size)
{
    if (kind != kw::kindDvd)
        return {};
    if (isDvdDiscSize(size))
        return QStringLiteral("这个尺寸可以刻录成DVD光盘，在DVD播放机上播放。");
    return QStringLiteral("这个尺寸生成高清MPEG-2视频文件，在电脑上播放，不能刻录成DVD播放机能播放的光盘。\n"
                          "要刻录DVD光盘，请选 720 × 576（PAL）或 720 × 480（NTSC）。");
}

OutputSizeLimits outputSizeLimits(const QString& kind, const QString& quality)
{
    // At a disc's constant rate a VCD picture smaller than this leaves the encoder more bits than
    // it can spend on a frame.
    const QSize minimum = kind == kw::kindVcd ? QSize(320, 176) : QSize(32, 32);
    // A kind with no frame format is capped at the album canvas.
    return {minimum, frameFormatFor(kind, quality).value_or(kAlbumCanvas)};
}

Result<QSize> checkedOutputSize(const QString& kind, const QString& quality, QSize asked)
{
    const OutputSizeLimits limits = outputSizeLimits(kind, quality);
    // Clearing the low bit rounds an odd value down, e.g. 1281 × 721 becomes 1280 × 720. The
    // limits are checked after rounding, so a VCD width of 321 becomes 320 and passes, while 319
    // becomes 318 and fails.
    const QSize even(asked.width() & ~1, asked.height() & ~1);
    if (even.width() < limits.minimum.width() || even.height() < limits.minimum.height() || even.width() > limits.maximum.width()
        || even.height() > limits.maximum.height()) {
        // The image-sequence kind is named "IMAGES" in the message; every other kind appears as
        // its own string.
        return Result<QSize>::failure(QStringLiteral("%1 的画面尺寸须在 %2x%3 到 %4x%5 之间（单数的宽、高减一成双数）")
                                          .arg(kind == kw::kindImages ? QStringLiteral("IMAGES") : kind)
                                          .arg(limits.minimum.width())
                                          .arg(limits.minimum.height())
                                          .arg(limits.maximum.width())
                                          .arg(limits.maximum.height()));
    }
    return Result<QSize>::success(even);
}

Status checkPhotosPresent(const AlbumModel& model)
{
    if (model.photos.isEmpty())
        return Status::failure(QStringLiteral("没有添加相片文件！"));
    return Status::success();
}

QString videoOutputPath(const VideoLauncher& launcher, const QString& chosenName)
{
    // "trip.MPG" is kept as it is and "trip" becomes "trip.mpg", but "trip.mp4" given to a VCD
    // launcher becomes "trip.mp4.mpg".
    if (chosenName.endsWith(launcher.extension, Qt::CaseInsensitive))
        return chosenName;
    return chosenName + launcher.extension;
}

// Four characters match the four-character extensions in the launcher table, e.g. "trip.mpg" gives
// "trip".
QString videoOutputDisplayName(const QString& outputPath) { return QFileInfo(outputPath).fileName().chopped(4); }

const QStringList& imageSequenceFormats()
{
    static const QStringList formats{QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("TGA"),
                                     QStringLiteral("PCX")};
    return formats;
}

QString imageSequenceSaveFilter(const QString& format)
{
    // E.g. "BMP" gives "生成 BMP 序列图片|*.BMP".
    return QStringLiteral("生成 ") + format + QStringLiteral(" 序列图片") + QStringLiteral("|*.") + format;
}

Result<QString> prepareImageSequenceFolder(const QString& folder, const QString& format)
{
    // QFileInfo::exists is true for a file as well as a folder, so any existing entry of that name
    // is refused.
    if (QFileInfo::exists(folder))
        return Result<QString>::failure(QStringLiteral("输入的文件名存在, 请更换保存的文件名！"));
    // cleanPath drops a trailing slash, so "out/" gives "out/01.JPG" rather than "out//01.JPG";
    // nothing is created on disk here.
    return Result<QString>::success(QDir::cleanPath(folder) + QStringLiteral("/01.") + format);
}

}  // namespace xc
