/*
 * Drives the karaoke display frame by frame. A per-song frame clock becomes an "mm:ss" key. Each
 * key shows the line whose appear key matches, starts the highlight of the line whose scroll key
 * matches, and grows that highlight by one frame's share of its timing group. A song ends when the
 * clock reaches its music row's frame count; the next karaoke row's script is then loaded and the
 * display state reset. Line labels are measured and laid out lazily, once per line per script.
 */
#include "audio/karaoke_timeline.h"

#include "audio/karaoke_script.h"
#include "audio/song_time_key.h"

#include <QFontMetrics>

namespace xc {

namespace {

constexpr int songStartClock = -24;   // every song after the first starts its clock here
constexpr int labelPadding = 10;
constexpr int lineBRightMargin = 20;
// Appended to every line, so each label and its measured width run a little past the last glyph.
const QString lineEndBlanks = QStringLiteral("     ");

}  // namespace

KaraokeTimeline::KaraokeTimeline(QSize panel) : m_panel(panel) {}

Status KaraokeTimeline::start(const AlbumModel& model)
{
    // Clock and song are reset before loading, so a script that fails to load still leaves the
    // timeline at song 1.
    m_clock = 0;
    m_songNumber = 1;
    if (!model.karaoke.isEmpty())
        return loadScript(model, 0);
    // Nothing of an earlier render may show.
    m_lines.clear();
    m_lineLabels.clear();
    m_display = KaraokeDisplay();
    return Status::success();
}

Status KaraokeTimeline::loadScript(const AlbumModel& model, qsizetype row)
{
    // The style is set first because lineLabel measures with m_style. Rebuilding m_lineLabels to
    // the new line count drops the previous script's cached measurements.
    m_style = karaokeStyleFor(model.karaoke[row], m_panel);
    Result<QList<KaraokeLine>> script = loadKaraokeScript(model.karaoke[row].path, m_style);
    m_lines = script.ok() ? script.value() : QList<KaraokeLine>{};
    m_lineLabels = QList<LineLabel>(m_lines.size());

    m_display.font = m_style.displayFont;
    m_display.lyricColour = m_style.lyricColour;
    m_display.highlightColour = m_style.highlightColour;
    // Line A takes its whole corner from the style. Line B takes only its top; showLine sets its
    // left from its width.
    m_display.lineA.geometry.moveTopLeft(m_style.lineA);
    m_display.highlightA.geometry.moveTopLeft(m_style.lineA);
    m_display.lineB.geometry.moveTop(m_style.lineBTop);
    m_display.highlightB.geometry.moveTop(m_style.lineBTop);

    m_scrolling = false;
    m_scrollLine = 0;
    m_group = 0;
    m_framesInGroup = 0;
    m_steps.clear();
    // A new script must start its first highlight even when it begins on the same key as the
    // last highlight of the previous script.
    m_lastScrollKey.clear();
    m_clockKey = QStringLiteral("00:00");
    clearLabels(false);
    return script.ok() ? Status::success() : Status::failure(script.error());
}

Status KaraokeTimeline::advanceFrame(const AlbumModel& model)
{
    const qsizetype rows = model.karaoke.count();
    // Once the song number passes the karaoke rows, the clock stops and no more display steps run.
    if (m_songNumber <= rows) {
        ++m_clock;
        m_clockKey = songTimeKeyOfFrames(m_clock);
    }

    Status status = Status::success();
    const qsizetype song = m_songNumber - 1;
    // For a music row of 300 frames, the first song ends after 300 frames. Later songs start at
    // −24, so they end after 324.
    if (song < model.music.count() && model.music[song].frames.toInt() == m_clock) {
        ++m_songNumber;
        if (m_songNumber <= rows) {
            m_clock = songStartClock;
            status = loadScript(model, m_songNumber - 1);
        }
    }

    // On a frame that loads a script, loadScript has reset m_clockKey to "00:00", so this step
    // uses that key rather than the key for −24.
    if (m_songNumber <= rows)
        advanceDisplay(m_clockKey);
    return status;
}

Status KaraokeTimeline::repeatSongs(const AlbumModel& model)
{
    m_songNumber = 1;
    m_clock = songStartClock;
    if (model.karaoke.isEmpty())
        return Status::success();
    const Status status = loadScript(model, 0);
    // As in advanceFrame, the display step after a load runs with the reset key "00:00".
    advanceDisplay(m_clockKey);
    return status;
}

void KaraokeTimeline::advanceDisplay(const QString& clockKey)
{
    if (m_lines.isEmpty())
        return;
    // Appearing is handled before scrolling. This matters because showLine hides the highlight and
    // startScroll then shows it; the reverse order would hide a line that appears and starts on
    // the same key. Only the first matching line is taken for each key.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).appearKey == clockKey) {
            showLine(i);
            break;
        }
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).scrollKey == clockKey) {
            startScroll(i, clockKey);
            break;
        }
    }
    growHighlight();
    // Only the last line's hide key is consulted. It empties and hides all four labels.
    if (clockKey == m_lines.last().hideKey)
        clearLabels(true);
}

KaraokeTimeline::LineLabel& KaraokeTimeline::lineLabel(qsizetype lineIndex)
{
    LineLabel& label = m_lineLabels[lineIndex];
    if (!label.measured) {
        label.text = m_lines.at(lineIndex).processedText + lineEndBlanks;
        // With padding 10, a text measuring 300 px gives a label 310 wide.
        label.width = QFontMetrics(m_style.measuringFont).horizontalAdvance(label.text) + labelPadding;
        label.measured = true;
    }
    return label;
}

void KaraokeTimeline::showLine(qsizetype lineIndex)
{
    const KaraokeLine& line = m_lines.at(lineIndex);
    const bool slotA = line.slot == karaokeSlotA;
    KaraokeLabel& base = slotA ? m_display.lineA : m_display.lineB;
    KaraokeLabel& highlight = slotA ? m_display.highlightA : m_display.highlightB;

    LineLabel& shown = lineLabel(lineIndex);
    base.text = shown.text;
    base.geometry.setWidth(shown.width);
    base.geometry.setHeight(QFontMetrics(m_style.measuringFont).height() + labelPadding);
    if (!slotA)
        base.geometry.moveLeft(m_panel.width() - base.geometry.width() - lineBRightMargin);
    // The painted part depends on the label's left, which for line B depends on its width. Both
    // are fixed per line, so the cached layout stays valid.
    if (!shown.laidOut) {
        shown.painted = paintedTextFor(base.text, m_style.displayFont, base.geometry.left(), m_panel.width());
        shown.laidOut = true;
    }
    base.painted = shown.painted;
    base.visible = true;
    m_display.bringToFront(base);

    highlight.text = base.text;
    highlight.painted = base.painted;
    // The highlight starts at zero width on the base's corner, hidden until its scroll key. It is
    // brought to the front after the base so it paints over it.
    highlight.geometry = QRect(base.geometry.topLeft(), QSize(0, base.geometry.height()));
    highlight.visible = false;
    m_display.bringToFront(highlight);
}

void KaraokeTimeline::startScroll(qsizetype lineIndex, const QString& clockKey)
{
    const KaraokeLine& line = m_lines.at(lineIndex);
    KaraokeLabel& highlight = line.slot == karaokeSlotA ? m_display.highlightA : m_display.highlightB;
    highlight.visible = true;
    m_display.bringToFront(highlight);
    m_scrollLine = lineIndex;
    // The same key repeats over the frames of a second. A repeat only shows the highlight and
    // brings it to the front, leaving the step list and progress intact.
    if (clockKey == m_lastScrollKey)
        return;
    m_lastScrollKey = clockKey;

    // One step per timing entry. Entries beyond the text's groups add no width; groups beyond
    // the entries are never reached.
    // When the last group ends the line is sung: the highlight covers the whole line, as its
    // label measures it.
    m_steps.clear();
    int lastCumulative = 0;
    for (qsizetype g = 0; g < line.timingFrames.size(); ++g) {
        // With group widths 40, 90, 150, a label width of 180 and three timing entries, the steps
        // end at 40, 90 and 180. A fourth entry would repeat 180.
        if (g < line.groups.size())
            lastCumulative = g + 1 == line.groups.size() ? lineLabel(lineIndex).width : line.groups.at(g).cumulativeWidth;
        m_steps << HighlightStep{lastCumulative, line.timingFrames.at(g)};
    }
    m_group = 0;
    m_framesInGroup = 0;
    m_scrolling = true;
}

void KaraokeTimeline::growHighlight()
{
    const int count = int(m_steps.size());
    // After the last step, m_group stays at the step count and nothing grows.
    if (!m_scrolling || m_group >= count)
        return;
    const bool slotA = m_lines.value(m_scrollLine).slot == karaokeSlotA;
    KaraokeLabel& highlight = slotA ? m_display.highlightA : m_display.highlightB;
    KaraokeLabel& otherHighlight = slotA ? m_display.highlightB : m_display.highlightA;
    const KaraokeLabel& otherBase = slotA ? m_display.lineB : m_display.lineA;

    const HighlightStep& step = m_steps.at(m_group);
    const int groupStart = m_group > 0 ? m_steps.at(m_group - 1).cumulativeWidth : 0;
    ++m_framesInGroup;
    // The other line completes at once when this one starts.
    if (otherHighlight.geometry.width() > 0)
        otherHighlight.geometry.setWidth(otherBase.geometry.width());
    // The group's width is spread evenly over its frames, so the highlight of every group, the
    // last one too, ends exactly when the group ends: a singer can follow it.
    const bool groupEnds = m_framesInGroup >= step.frames;
    // With groupStart 40, end 90 and 5 frames, the width goes 50, 60, 70, 80, 90. The qint64 keeps
    // the product from overflowing. A step of 0 frames ends at once, so it never divides by zero.
    const int width = groupEnds ? step.cumulativeWidth
                                : groupStart + int(qint64(step.cumulativeWidth - groupStart) * m_framesInGroup / step.frames);
    highlight.geometry.setWidth(width);
    if (groupEnds) {
        ++m_group;
        m_framesInGroup = 0;
    }
}

void KaraokeTimeline::clearLabels(bool hide)
{
    // Script loads pass false, keeping visibility flags. Only the last line's hide key passes
    // true. Geometry is left as it is.
    for (KaraokeLabel* label : {&m_display.lineA, &m_display.highlightA, &m_display.lineB, &m_display.highlightB}) {
        label->text.clear();
        label->painted = PaintedText();
        if (hide)
            label->visible = false;
    }
}

}  // namespace xc
