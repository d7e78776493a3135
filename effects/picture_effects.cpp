/*
 * Validates, stores and edits picture-effect rows, whose numbers and times are kept as text in
 * 1920 × 1080 frame coordinates, and turns a row into frames ready to paint on a surface.
 * addPictureEffect is the only validator: changePictureEffect runs it on a scratch table and
 * copies the result in, so an edit is checked exactly as a new row is. loadPictureEffect reads a
 * row back through pictureEffectDraftOf, scales its box to the surface, decodes the picture and
 * records the album frames it covers at 25 frames a second. pictureAt then picks the picture for
 * any album frame.
 */
#include "effects/picture_effects.h"

#include "core/album_model.h"
#include "core/failure_reasons.h"
#include "core/keywords.h"
#include "core/local_file.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace xc {

namespace {

// An animation longer than this keeps its first frames only, so one decoration cannot take the
// render's memory.
constexpr int maximumPictureFrames = 250;
// Milliseconds per album frame at 25 frames a second, which is 40.
constexpr int frameMs = 1000 / 25;

QString secondsText(double seconds) { return QString::number(seconds, 'f', 1); }

// Rounds to the nearest album frame: 2.5 s × 25 = 62.5, which llround makes frame 63.
qint64 albumFrameAt(double seconds) { return qint64(std::llround(seconds * 25.0)); }

QString unreadableMessage(const QString& path, const QString& why)
{
    return QStringLiteral("画面特效图片无法读取：%1（%2）").arg(QFileInfo(path).fileName(), pictureReadFailureText(path, why));
}

QString noEffectChosenMessage() { return QStringLiteral("没有选中画面特效！"); }

// Scales each axis on its own from the 1920 × 1080 frame. On a 960 × 540 surface the default box
// (1440, 60, 420, 236) becomes (720, 30, 210, 118), and a width or height never drops below one
// pixel.
QRect scaledBox(const QRect& box, QSize surface)
{
    const double sx = double(surface.width()) / pictureEffectFrame.width();
    const double sy = double(surface.height()) / pictureEffectFrame.height();
    return QRect(int(std::lround(box.x() * sx)), int(std::lround(box.y() * sy)), std::max(1, int(std::lround(box.width() * sx))),
                 std::max(1, int(std::lround(box.height() * sy))));
}

// The picture's size fitted into the box, its aspect kept.
QSize fittedSize(QSize picture, QSize box)
{
    // An empty picture size falls back to the whole box. A 400 × 300 picture in a 210 × 118 box
    // becomes 118 × 400 / 300 = 157 wide and 118 high.
    return picture.isEmpty() ? box : picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

const QImage& PictureEffectFrames::pictureAt(qint64 albumFrame) const
{
    // Timed in milliseconds, so an animation keeps its own pace on the album's 25 frames a second.
    qint64 cycleMs = 0;
    for (int duration : durationsMs)
        cycleMs += duration;
    // This is the position inside one loop of the animation. With frames of 100 and 60 ms (a 160
    // ms cycle), an album frame 10 after firstFrame gives 10 × 40 = 400 and 400 % 160 = 80, which
    // falls in the first frame. An empty duration list gives 0.
    qint64 into = cycleMs > 0 ? (albumFrame - firstFrame) * frameMs % cycleMs : 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (into < durationsMs[i])
            return frames[i];
        into -= durationsMs[i];
    }
    // Not reached when durationsMs matches frames, because into is always below the sum of the
    // durations.
    return frames.last();
}

Status addPictureEffect(PictureEffectTable& table, const PictureEffectDraft& draft)
{
    // The checks run in this order, and the first failure returns before the table is touched.
    if (draft.path.isEmpty())
        return Status::failure(QStringLiteral("没有选择特效图片！"));
    const QString local = localFilePath(draft.path);
    QImageReader reader(local);
    if (local.isEmpty() || !reader.canRead())
        return Status::failure(unreadableMessage(draft.path, reader.errorString()));
    if (draft.durationSeconds <= 0 || draft.startSeconds < 0)
        return Status::failure(QStringLiteral("画面特效的开始时间不能为负，显示时长必须大于0秒！"));
    // The box only has to overlap the frame, not lie inside it, so (1900, 0, 420, 236) passes.
    if (draft.box.width() < 1 || draft.box.height() < 1 || !QRect(QPoint(0, 0), pictureEffectFrame).intersects(draft.box))
        return Status::failure(QStringLiteral("画面特效的位置和大小必须在画面之内！"));
    if (draft.opacity < 1 || draft.opacity > 100)
        return Status::failure(QStringLiteral("画面特效的不透明度必须在1到100之间！"));
    PictureEffectRecord record;
    // An image count of 0 or less is stored as 1 frame.
    record.frameCount = QString::number(std::max(1, reader.imageCount()));
    record.startTime = secondsText(draft.startSeconds);
    // Both times keep one decimal: start 3 and duration 2.5 give "3.0" and "5.5".
    record.endTime = secondsText(draft.startSeconds + draft.durationSeconds);
    record.state = kw::stopped;
    record.effectName = QFileInfo(draft.path).fileName();
    // Rows are numbered from 1 in table order.
    record.order = QString::number(table.count() + 1);
    record.path = draft.path;
    record.left = QString::number(draft.box.x());
    record.top = QString::number(draft.box.y());
    record.width = QString::number(draft.box.width());
    record.height = QString::number(draft.box.height());
    record.opacity = QString::number(draft.opacity);
    table.append(record);
    return Status::success();
}

PictureEffectDraft pictureEffectDraftOf(const PictureEffectRecord& record)
{
    PictureEffectDraft draft;
    draft.path = record.path;
    draft.startSeconds = record.startTime.toDouble();
    // The duration is rebuilt as end minus start, so it carries only the one-decimal precision the
    // row text holds.
    draft.durationSeconds = record.endTime.toDouble() - draft.startSeconds;
    draft.box = QRect(record.left.toInt(), record.top.toInt(), record.width.toInt(), record.height.toInt());
    draft.opacity = record.opacity.toInt();
    return draft;
}

Status changePictureEffect(PictureEffectTable& table, int row, const PictureEffectDraft& draft)
{
    if (row < 0 || row >= table.count())
        return Status::failure(noEffectChosenMessage());
    // The scratch table lets addPictureEffect run its checks and build the record without touching
    // the real table. On success its single row replaces row `row` but keeps the old order number.
    PictureEffectTable checked;
    if (Status made = addPictureEffect(checked, draft); !made.ok())
        return made;
    checked[0].order = table[row].order;
    table[row] = checked[0];
    return Status::success();
}

Status deletePictureEffect(PictureEffectTable& table, int row)
{
    if (row < 0 || row >= table.count())
        return Status::failure(noEffectChosenMessage());
    table.remove(row);
    // Every row is renumbered from 1 so the order numbers stay consecutive across the gap.
    for (qsizetype i = 0; i < table.count(); ++i)
        table[i].order = QString::number(i + 1);
    return Status::success();
}

void movePictureEffect(PictureEffectTable& table, int row, QPoint topLeft)
{
    table[row].left = QString::number(topLeft.x());
    table[row].top = QString::number(topLeft.y());
}

bool applyPictureEffects(AlbumModel& model, const PictureEffectTable& edited)
{
    // The tables are compared with the record table's equality; an unchanged table returns false
    // without assigning.
    if (model.pictureEffects == edited)
        return false;
    model.pictureEffects = edited;
    return true;
}

Result<PictureEffectFrames> loadPictureEffect(const PictureEffectRecord& record, QSize surface)
{
    const PictureEffectDraft draft = pictureEffectDraftOf(record);
    const QRect box = scaledBox(draft.box, surface);
    const QString local = localFilePath(draft.path);
    // A path that maps to no local file fails with an empty reason.
    if (local.isEmpty())
        return Result<PictureEffectFrames>::failure(unreadableMessage(draft.path, QString()));
    QImageReader reader(local);
    reader.setAutoTransform(true);
    // A still picture is decoded straight at its painted size.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    const QSize size = fittedSize(reader.size(), box.size());
    // Only still pictures are decoded at the fitted size; animation frames are scaled one by one
    // in the loop below.
    if (!animated && reader.supportsOption(QImageIOHandler::ScaledSize) && reader.size().isValid())
        reader.setScaledSize(size);

    PictureEffectFrames effect;
    // The loop stops at the frame cap, at the first null frame, or after one frame for a still
    // picture.
    while (effect.frames.size() < maximumPictureFrames) {
        const int delayMs = reader.nextImageDelay();
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        // Decoded frames that do not match the fitted size are stretched to it, and the size
        // already keeps the aspect.
        if (frame.size() != size)
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        effect.frames.append(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Delays under 10 ms, including 0, become 10 ms, so every frame gets a share of the loop.
        effect.durationsMs.append(std::max(10, delayMs));
        if (!animated)
            break;
    }
    if (effect.frames.isEmpty())
        return Result<PictureEffectFrames>::failure(unreadableMessage(draft.path, reader.errorString()));
    // The fitted pictures are centred in the scaled box, which leaves equal margins on the shorter
    // side.
    effect.geometry = QRect(QPoint(0, 0), effect.frames.first().size());
    effect.geometry.moveCenter(box.center());
    // The opacity read from the row text is clamped to 1 … 100 and turned into 0.01 … 1.0.
    effect.opacity = std::clamp(draft.opacity, 1, 100) / 100.0;
    effect.firstFrame = albumFrameAt(draft.startSeconds);
    // endFrame is exclusive, so start 3 s with duration 2 s shows on frames 75 up to 124.
    effect.endFrame = albumFrameAt(draft.startSeconds + draft.durationSeconds);
    return Result<PictureEffectFrames>::success(effect);
}

Result<PictureEffectDraft> parsePictureEffectSpec(const QString& spec)
{
    const auto fail = [&spec](const QString& why) {
        return Result<PictureEffectDraft>::failure(QStringLiteral("make：--overlay “%1”：%2").arg(spec, why));
    };
    // Exactly five fields are needed, for example "logo.png|3|2.5|1440,60,420,236|80".
    const QStringList fields = spec.split(QLatin1Char('|'));
    if (fields.size() != 5)
        return fail(QStringLiteral("需要五项：文件|开始秒|时长秒|x,y,w,h|不透明度"));
    PictureEffectDraft draft;
    // The file path is made absolute against the current directory; whether the file exists is not
    // checked here.
    draft.path = QFileInfo(fields[0]).absoluteFilePath();
    bool startOk = false, durationOk = false, opacityOk = false;
    draft.startSeconds = fields[1].toDouble(&startOk);
    draft.durationSeconds = fields[2].toDouble(&durationOk);
    draft.opacity = fields[4].toInt(&opacityOk);
    if (!startOk || !durationOk)
        return fail(QStringLiteral("开始和时长是秒数，例如 3 或 2.5"));
    const QStringList box = fields[3].split(QLatin1Char(','));
    QList<int> numbers;
    for (const QString& number : box) {
        bool ok = false;
        numbers << number.trimmed().toInt(&ok);
        if (!ok)
            break;
    }
    if (numbers.size() != 4 || box.size() != 4)
        return fail(QStringLiteral("位置是 1920x1080 画面上的 x,y,w,h（像素）"));
    draft.box = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Only that the opacity is a whole number is checked here, not its range.
    if (!opacityOk)
        return fail(QStringLiteral("不透明度是百分数，1 … 100"));
    return Result<PictureEffectDraft>::success(draft);
}

}  // namespace xc
