/*
 * Edits the text-effect table behind the editor, which keeps every value as text, and runs the
 * editor's preview. addTextEffect validates a draft and resolves its motion name through
 * motionForName. Delete, move and shift act on the selected rows after sortedUnique has dropped
 * out-of-range and duplicate indexes. TextEffectPreview keeps a pointer to the table between
 * start() and stop(). Each tick() advances a frame counter, turns it into clock text and steps its
 * CaptionTimeline, and the preview ends once every caption that started has stopped.
 */
#include "effects/text_effects.h"

#include "core/album_model.h"
#include "core/font_mapping.h"
#include "core/keywords.h"
#include "effects/album_length.h"

#include <algorithm>

namespace xc {

namespace {

QStringList twoDigitEntries(const QString& suffix)
{
    QStringList entries;
    // Makes sixty entries, 00 … 59, each followed by the suffix.
    for (int i = 0; i < 60; ++i)
        entries << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + suffix;
    return entries;
}

QString flag(bool on, const QString& keyword) { return on ? keyword : QStringLiteral("0"); }

QList<int> sortedUnique(QList<int> rows, qsizetype count)
{
    // Out-of-range indexes go first, then the rest are sorted and deduplicated, so {3, −1, 1, 3}
    // on 4 rows gives {1, 3}.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

const QString noSelection = QStringLiteral("没有选中已添加的特效！");

}  // namespace

QFont textEffectFont(const TextEffectRecord& effect, int surfaceWidth)
{
    // The point size scales with the surface width against the 513-pixel preview using integer
    // division: size 20 on a 1920-wide surface gives 20 × 1920 / 513 = 74.
    return albumFont(effect.fontName, effect.fontSize.toInt() * surfaceWidth / textEffectPreviewSurface.width(),
                     FontStyle{effect.bold == kw::bold, effect.italic == kw::italic, effect.underline == kw::underline});
}

QStringList minuteEntries() { return twoDigitEntries(QStringLiteral("  分")); }
QStringList secondEntries() { return twoDigitEntries(QStringLiteral("  秒")); }

QStringList fontSizeEntries()
{
    QStringList entries;
    for (int size = 10; size <= 40; ++size)
        entries << QString::number(size);
    return entries;
}

Status addTextEffect(TextEffectTable& effects, const TextEffectDraft& draft, QSize previewSurface)
{
    if (draft.text.isEmpty())
        return Status::failure(QStringLiteral("没有输入文字内容！"));
    if (draft.minute.isEmpty() || draft.second.isEmpty())
        return Status::failure(QStringLiteral("(文字出现时间)不能为空！"));
    const std::optional<MotionChoice> motion = motionForName(draft.motionName, previewSurface);
    if (!motion)
        return Status::failure(QStringLiteral("(文字特效)不能为空！"));
    if (draft.fontName.isEmpty())
        return Status::failure(QStringLiteral("(文字字体)不能为空！"));
    if (draft.fontSize.isEmpty())
        return Status::failure(QStringLiteral("(文字大小)不能为空！"));

    TextEffectRecord effect;
    effect.text = draft.text;
    // Only the first two characters of each choice are kept, so "05  分" and "30  秒" give "05:30".
    // stepTextEffect compares this text with the clock text.
    effect.startTime = draft.minute.left(2) + QLatin1Char(':') + draft.second.left(2);
    effect.endTime = QStringLiteral("暂无");
    effect.state = kw::stopped;
    effect.motionName = motion->keyword;
    // The motion's x and y come from motionTable for the preview surface; motions outside that
    // table store 0 and 0.
    effect.x = QString::number(motion->x);
    effect.y = QString::number(motion->y);
    effect.effectName = draft.motionName;
    effect.colorName = draft.colorName;
    effect.fontName = draft.fontName;
    effect.fontSize = draft.fontSize;
    // A style flag stores its keyword when set and "0" otherwise, and those are the values
    // textEffectFont and textEffectDisplayRow test.
    effect.bold = flag(draft.bold, kw::bold);
    effect.italic = flag(draft.italic, kw::italic);
    effect.underline = flag(draft.underline, kw::underline);
    effect.colorValue = draft.colorValue;
    effects.append(effect);
    return Status::success();
}

bool applyTextEffects(AlbumModel& model, const TextEffectTable& edited)
{
    if (model.textEffects == edited)
        return false;
    model.textEffects = edited;
    return true;
}

QStringList textEffectDisplayRow(const TextEffectRecord& effect)
{
    const QString none = QStringLiteral("无");
    return {effect.text, effect.startTime, effect.effectName, effect.colorName, effect.fontName, effect.fontSize,
            effect.bold == kw::bold ? QStringLiteral("粗体") : none,
            effect.italic == kw::italic ? QStringLiteral("斜体") : none,
            effect.underline == kw::underline ? QStringLiteral("下划线") : none};
}

Status deleteTextEffects(TextEffectTable& effects, const QList<int>& selectedRows)
{
    const QList<int> rows = sortedUnique(selectedRows, effects.count());
    if (rows.isEmpty())
        return Status::failure(noSelection);
    // Rows are removed from the highest index down, so the lower indexes stay valid.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        effects.remove(*row);
    return Status::success();
}

void deleteAllTextEffects(TextEffectTable& effects) { effects.clear(); }

// For example, list top 100 and pointer 140 give (140 − 122) / 17 = 1. Integer division truncates
// toward zero, so up to 16 pixels above the first row also give row 0.
int textEffectRowAt(int pointerY, int listTop) { return (pointerY - listTop - 22) / 17; }

QList<int> moveTextEffects(TextEffectTable& effects, const QList<int>& selectedRows, int dragStartRow, int dropRow)
{
    const QList<int> rows = sortedUnique(selectedRows, effects.count());
    if (rows.isEmpty() || dropRow == dragStartRow)
        return rows;

    QList<TextEffectRecord> dragged;
    for (int row : rows)
        dragged.append(effects[row]);
    // Removing in reverse keeps the earlier indexes valid.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        effects.remove(*row);

    const int remaining = int(effects.count());
    int insertAt;
    // A drop past the last row appends. A drop below the drag start is shifted up by the dragged
    // count because those rows have been removed. Otherwise the rows go in at the drop row. For
    // example, with 6 rows and rows {1, 2} dragged from 1 to 4, 4 rows remain and the dragged rows
    // go in at 4 − 2 = 2, ending at 2 and 3.
    if (dropRow >= remaining + int(dragged.size()))
        insertAt = remaining;
    else if (dropRow > dragStartRow)
        insertAt = dropRow - int(dragged.size());
    else
        insertAt = dropRow;
    // Clamping keeps a negative drop row or an over-large shift inside the remaining rows.
    insertAt = std::clamp(insertAt, 0, remaining);

    QList<int> moved;
    for (const TextEffectRecord& effect : dragged) {
        moved.append(insertAt);
        effects.insert(insertAt++, effect);
    }
    return moved;
}

QList<int> shiftTextEffects(TextEffectTable& effects, const QList<int>& selectedRows, int step)
{
    QList<int> rows = sortedUnique(selectedRows, effects.count());
    // Nothing moves when a selected row already sits at the edge in the step's direction, so the
    // selected rows keep their spacing.
    if (rows.isEmpty() || (step < 0 && rows.first() == 0) || (step > 0 && rows.last() == effects.count() - 1))
        return rows;
    // Nearest the end first, so each row steps past an unselected neighbour.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (int& row : rows) {
        // For example, rows {2, 3} stepping down: row 3 swaps with 4, then row 2 swaps with the
        // row now at 3, giving {3, 4}.
        std::swap(effects[row], effects[row + step]);
        row += step;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

Status TextEffectPreview::start(const TextEffectTable& effects, Mode mode, const QList<int>& selectedRows)
{
    // Any earlier run is reset first, so a failed start leaves the preview stopped.
    stop();
    if (effects.isEmpty())
        return Status::failure(QStringLiteral("没有添加文字特效!"));
    const QList<int> selected = sortedUnique(selectedRows, effects.count());
    if (mode == Mode::Single && selected.isEmpty())
        return Status::failure(noSelection);

    m_effects = &effects;
    m_mode = mode;
    // Single mode plays only the lowest selected row; Full mode passes −1 to step so that every
    // row steps.
    m_selected = selected.isEmpty() ? -1 : selected.first();
    m_started = false;
    // The timeline is built on its default album frame, so caption positions are in video pixels.
    m_timeline.start(effects);
    return Status::success();
}

bool TextEffectPreview::tick()
{
    if (!m_effects)
        return false;
    // The counter reaches 1 on the first tick, and timeText turns it into the clock text the start
    // times are matched against.
    ++m_counter;
    m_clock = timeText(m_counter);
    m_timeline.step(*m_effects, m_clock, m_mode == Mode::Single ? m_selected : -1);

    const bool anyRunning = m_timeline.anyRunning();
    // m_started waits for the first caption to start, so a preview whose start times lie ahead
    // keeps ticking through the idle time.
    if (!m_started && anyRunning)
        m_started = true;
    if (m_started && !anyRunning) {
        stop();
        return false;
    }
    return true;
}

void TextEffectPreview::stop()
{
    m_effects = nullptr;
    // A fresh timeline drops every caption, so the preview has nothing to draw until the next
    // start().
    m_timeline = CaptionTimeline();
    m_counter = 0;
    m_clock = QStringLiteral("00:00");
    m_started = false;
}

}  // namespace xc
