/*
 * Builds a playable preview of one template from its package. The constructor collects the JPEG
 * samples in the workspace's "smxcwjj/samples" folder, split into portrait and landscape by their
 * displayed size. stage() then decodes the package into a new temporary stage, writes a start
 * picture as picture_0, and fills each slot k as picture_{k+1}. The picture comes from the first
 * given album photo the slot accepts, otherwise from a sample, and otherwise the slot is left
 * empty. Each call replaces m_stage, and the returned movie path belongs to that newest stage.
 */
#include "ui/tools/template_showcase.h"

#include "core/album_model.h"
#include "core/workspace.h"
#include "photos/fitting_geometry.h"
#include "photos/photo_crop.h"
#include "photos/photo_fitting.h"
#include "photos/thumbnail_service.h"
#include "photos/template_change.h"
#include "render/start_picture.h"
#include "templates/classification.h"
#include "templates/package_codec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace xc::ui {

TemplateShowcase::TemplateShowcase(const AlbumModel& model, const Workspace& workspace) : m_model(model), m_workspace(workspace)
{
    // Files that cannot be probed are skipped, and a square photo counts as landscape.
    const QDir folder(workspace.path(QStringLiteral("smxcwjj/samples")));
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name)) {
        const Result<PhotoInfo> info = probePhotoFile(file.absoluteFilePath());
        if (!info.ok())
            continue;
        const QSize shown = info.value().displayed;
        (shown.height() > shown.width() ? m_portrait : m_landscape).append({file.absoluteFilePath(), shown});
    }
}

TemplateShowcase::~TemplateShowcase() = default;

const TemplateShowcase::Sample* TemplateShowcase::sampleFor(const QString& slotOrientation)
{
    // Slots that are neither portrait nor landscape alternate by turn: turn 0 takes landscape,
    // turn 1 portrait, and so on. If the wanted pool is empty the other pool is used, so null
    // comes back only when there are no samples at all.
    const int turn = m_turn++;
    bool portrait = slotOrientation == kw::slotPortrait;
    if (slotOrientation != kw::slotPortrait && slotOrientation != kw::slotLandscape)
        portrait = turn % 2 == 1;
    const QList<Sample>& pool = (portrait && !m_portrait.isEmpty()) || m_landscape.isEmpty() ? m_portrait : m_landscape;
    return pool.isEmpty() ? nullptr : &pool[turn % pool.size()];
}

Result<QString> TemplateShowcase::stage(const TemplateRecord& t, const QList<qsizetype>& photos, QSize hostSize)
{
    using R = Result<QString>;
    m_stage = std::make_unique<TemplateStage>();
    if (!m_stage->isValid())
        return R::failure(QStringLiteral("无法创建临时文件夹，模板不能预览！"));
    const QString movie = m_stage->moviePath();
    if (Status decoded = decodePackage(t.package, m_stage->scratchPrefix(), movie); !decoded.ok())
        return R::failure(decoded.error());

    // Pictures are scaled from screen width to host width, so a host half of screenWidth wide
    // gives 0.5.
    const double factor = double(hostSize.width()) / screenWidth;
    const Result<QImage> designed = StartPicture::designed(m_workspace, hostSize);
    // When no designed start picture is available, a black image of the host size stands in as
    // picture_0.
    QImage start = designed.ok() ? designed.value() : QImage(hostSize, QImage::Format_RGB32);
    if (!designed.ok())
        start.fill(Qt::black);
    if (Status written = writeFittedPhoto(start, m_stage->pictureFolder() + QStringLiteral("picture_0") + m_model.settings.ext2);
        !written.ok())
        return R::failure(written.error());

    const QStringList orientations = parseSlotList(t.slotOrientations);
    const QStringList widths = parseSlotList(t.slotWidths), heights = parseSlotList(t.slotHeights);
    // Each album photo fills at most one slot, and the first one in the given order that the slot
    // accepts is taken.
    QList<qsizetype> waiting = photos;
    // Resetting the turn makes repeated stagings of a template pick the same samples.
    m_turn = 0;
    // A photoCount that is not a number gives 0 slots, and slots beyond the orientation list are
    // ignored.
    for (int k = 0; k < t.photoCount.toInt() && k < orientations.size(); ++k) {
        // An album photo comes with its crop, in the shape of this slot, as the album would show it.
        PhotoRecord placed;
        const auto own = std::find_if(waiting.begin(), waiting.end(),
                                      [&](qsizetype row) { return slotAccepts(orientations[k], m_model.photos[row].orientation); });
        if (own != waiting.end()) {
            placed = m_model.photos[*own];
            waiting.erase(own);
        } else if (const Sample* sample = sampleFor(orientations[k])) {
            placed.path = sample->path;
            placed.width = QString::number(sample->shown.width());
            placed.height = QString::number(sample->shown.height());
        } else {
            continue;  // no picture: the slot stays empty, as a missing picture does in the album
        }
        // A missing width or height entry gives an empty string.
        placed.slotWidth = widths.value(k);
        placed.slotHeight = heights.value(k);
        const Result<QImage> fitted = fittedRowPicture(m_model, placed, factor);
        if (!fitted.ok())
            return R::failure(fitted.error());
        const QString target = m_stage->movieFolder() + QStringLiteral("picture_%1").arg(k + 1) + m_model.settings.ext2;
        if (Status written = writeFittedPhoto(fitted.value(), target); !written.ok())
            return R::failure(written.error());
    }
    return R::success(movie);
}

}  // namespace xc::ui
