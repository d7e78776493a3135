/*
 * Plays every catalogue template and then the closing package with sample photos from the data
 * tree, returning frames at the requested positions. SampleDealer probes the sample JPEGs once and
 * hands them out by orientation in turn, and slotsOf turns a record's slot lists into sizes and
 * orientations. For each template, playPackage decodes the package into a temporary stage, writes
 * the start picture and one fitted sample per slot, then paints the frames. Templates play in
 * catalogue order, and each one's last frame becomes the next one's start picture. A failed
 * template leaves the start picture unchanged for the one after it.
 */
#include "cli/template_frames.h"

#include "core/album_model.h"
#include "core/album_settings.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "media/conversion_output_plan.h"
#include "media/flash_template_player.h"
#include "photos/fitting_geometry.h"
#include "photos/photo_fitting.h"
#include "photos/photo_rendering.h"
#include "photos/thumbnail_service.h"
#include "render/start_picture.h"
#include "templates/classification.h"
#include "templates/package_codec.h"
#include "templates/template_stage.h"

#include <QDir>
#include <QFileInfo>

namespace xc::cli {

namespace {

// The sample photos shipped in the data tree (data/samples in the sources).
const QString sampleFolder = QStringLiteral("smxcwjj/samples");

// The displayed size decides which pool the photo joins and feeds fitGeometry.
struct SamplePhoto {
    QString path;
    QSize shown;  // as displayed, the EXIF orientation applied
};

// The sample photos of the data tree, by orientation, dealt out in turn.
class SampleDealer {
public:
    // Only *.jpg and *.JPG files are listed, in name order so the deal repeats run to run. Files
    // that fail to probe are skipped.
    explicit SampleDealer(const Workspace& workspace)
    {
        const QDir folder(workspace.path(sampleFolder));
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name)) {
            const Result<PhotoInfo> info = probePhotoFile(file.absoluteFilePath());
            if (!info.ok())
                continue;
            // Only strictly taller photos count as portrait, so square samples join the landscape
            // pool.
            const QSize shown = info.value().displayed;
            (shown.height() > shown.width() ? m_portrait : m_landscape).append({file.absoluteFilePath(), shown});
        }
    }

    bool empty() const { return m_landscape.isEmpty() && m_portrait.isEmpty(); }

    // A sample for a slot of the given orientation keyword; "shuheng" slots alternate.
    const SamplePhoto& next(const QString& orientation)
    {
        bool portrait = orientation == kw::slotPortrait;
        // Any other keyword alternates, starting with landscape: 0 % 2 is 0, then portrait on the
        // next turn. The counter is shared across all templates.
        if (orientation != kw::slotPortrait && orientation != kw::slotLandscape)
            portrait = (m_eitherTurns++ % 2) == 1;
        // Falls back to the other pool when the wanted one is empty. Example: a portrait slot with
        // no portrait samples gets a landscape one. This relies on empty() being false, or
        // pool.size() would be zero.
        const QList<SamplePhoto>& pool = (portrait && !m_portrait.isEmpty()) || m_landscape.isEmpty() ? m_portrait : m_landscape;
        // The turn counter is chosen by the pool actually used, so a fallback advances the counter
        // of the pool it drew from.
        int& turn = &pool == &m_portrait ? m_portraitTurn : m_landscapeTurn;
        // Wraps around: with 3 portrait samples, the fourth portrait draw gets the first again.
        return pool.at(turn++ % pool.size());
    }

private:
    QList<SamplePhoto> m_landscape, m_portrait;
    int m_landscapeTurn = 0, m_portraitTurn = 0, m_eitherTurns = 0;
};

struct Slot {
    QSize size;
    QString orientation;
};


// The slot count follows the orientation list. Missing widths or heights come back as empty
// strings from value(k) and go to slotSizeOf as such.
QList<Slot> slotsOf(const TemplateRecord& record)
{
    const QStringList widths = parseSlotList(record.slotWidths);
    const QStringList heights = parseSlotList(record.slotHeights);
    const QStringList orientations = parseSlotList(record.slotOrientations);
    QList<Slot> slots;
    for (qsizetype k = 0; k < orientations.size(); ++k)
        slots.append({slotSizeOf(widths.value(k), heights.value(k)), orientations.at(k)});
    return slots;
}

// Fits a sample photo to its slot as an import does and writes it where the movie reads it.
Status placeSlotPicture(const SamplePhoto& sample, QSize slot, const QString& target)
{
    // Default settings supply the crop choices, not the settings of any album.
    const AlbumSettings defaults;
    const FitGeometry geometry = fitGeometry(sample.shown, slot, defaults.landscapeCrop, defaults.portraitCrop);
    const Result<RenderedPhoto> photo = renderPhotoFile(sample.path, PhotoRenderRequest{geometry, std::nullopt});
    if (!photo.ok())
        return Status::failure(photo.error());
    return writeFittedPhoto(photo.value().canvas, target);
}

// Plays one movie package from a temporary materialised-template layout and returns its frames
// at the given positions, full size.
Result<QList<QImage>> playPackage(const QString& package, const QImage& startPicture, const QList<Slot>& slots, SampleDealer& samples,
                                  const QList<double>& positions)
{
    using R = Result<QList<QImage>>;
    // A fresh temporary stage per play keeps packages from reading each other's files.
    const TemplateStage stage;
    if (!stage.isValid())
        return R::failure(QStringLiteral("无法创建临时文件夹"));
    const QString moviePath = stage.moviePath();
    if (Status decoded = decodePackage(package, stage.scratchPrefix(), moviePath); !decoded.ok())
        return R::failure(decoded.error());
    // The start picture goes to picture_0 in the picture folder; slot pictures are numbered from
    // picture_1 in the movie folder.
    if (Status written = writeFittedPhoto(startPicture, stage.pictureFolder() + QStringLiteral("picture_0.rar")); !written.ok())
        return R::failure(written.error());
    for (qsizetype k = 0; k < slots.size(); ++k) {
        const QString target = stage.movieFolder() + QStringLiteral("picture_%1.rar").arg(k + 1);
        // One slot that fails aborts the whole template.
        if (Status placed = placeSlotPicture(samples.next(slots[k].orientation), slots[k].size, target); !placed.ok())
            return R::failure(placed.error());
    }

    FlashTemplatePlayer player(kAlbumCanvas);
    if (Status loaded = player.Movie(moviePath); !loaded.ok())
        return R::failure(loaded.error());
    QList<QImage> frames;
    for (double position : positions) {
        // A position between 0 and 1 maps onto frame indices: with 101 frames, 0.25 gives
        // int(100*0.25) = 25, and 1.0 gives the last frame.
        player.FrameNum(int((player.TotalFrames() - 1) * position));
        frames.append(player.paintFrame());
    }
    return R::success(frames);
}

QString slotText(const Slot& slot)
{
    // An empty size is written with 全屏 in place of dimensions.
    if (slot.size.isEmpty())
        return QStringLiteral("%1 全屏").arg(slot.orientation);
    return QStringLiteral("%1 %2×%3").arg(slot.orientation).arg(slot.size.width()).arg(slot.size.height());
}

// Taken and returned by value. On failure only the error is set: the frames stay empty and
// startPicture is untouched.
PlayedTemplate play(PlayedTemplate played, QImage& startPicture, const QList<Slot>& slots, SampleDealer& samples,
                    const QList<double>& positions)
{
    const Result<QList<QImage>> frames = playPackage(played.package, startPicture, slots, samples, positions);
    if (!frames.ok()) {
        played.error = frames.error();
        return played;
    }
    // positions must be non-empty here, since last() reads the final frame painted.
    startPicture = frames.value().last();
    played.frames = frames.value();
    return played;
}

}  // namespace

Result<QList<PlayedTemplate>> playShippedTemplates(const AlbumModel& model, const Workspace& workspace,
                                                   const QList<double>& positions)
{
    using R = Result<QList<PlayedTemplate>>;
    // An empty catalogue, missing samples or a failed start picture fail the whole call before
    // anything plays.
    if (model.catalogue.isEmpty())
        return R::failure(QStringLiteral("没有可以显示的模板"));
    SampleDealer samples(workspace);
    if (samples.empty())
        return R::failure(QStringLiteral("%1 中没有示例相片").arg(workspace.path(sampleFolder)));
    // The designed picture only opens the first template; after that, each template's last frame
    // takes its place.
    const Result<QImage> designed = StartPicture::designed(workspace, kAlbumCanvas);
    if (!designed.ok())
        return R::failure(designed.error());

    QImage startPicture = designed.value();
    QList<PlayedTemplate> played;
    for (const TemplateRecord& record : model.catalogue) {
        const QList<Slot> slots = slotsOf(record);
        QStringList slotLines;
        for (const Slot& slot : slots)
            slotLines << slotText(slot);
        // Fields: package path, base name as the title, then three description lines (kind ·
        // category with optional collection, class and frame count, slot list), then an empty
        // error and frames.
        PlayedTemplate entry{record.package, QFileInfo(record.package).completeBaseName(),
                             {record.kind + QStringLiteral(" · ") + record.category
                                  + (record.collection.isEmpty() ? QString() : QStringLiteral(" · ") + record.collection),
                              QStringLiteral("类别 %1 · %2 帧").arg(record.classMark, record.frames), slotLines.join(QStringLiteral(", "))},
                             {}, {}};
        played.append(play(entry, startPicture, slots, samples, positions));
    }
    // The closing package plays last with no slots, starting from the previous template's last
    // frame.
    const QString closing = workspace.path(paths::closingPackage);
    played.append(play(PlayedTemplate{closing, QStringLiteral("wj_1"), {QStringLiteral("片尾模板")}, {}, {}}, startPicture, {}, samples,
                       positions));
    return R::success(played);
}

}  // namespace xc::cli
