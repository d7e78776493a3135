/*
 * Holds one Caption per text-effect row, built by start() with its font, colour and measured size
 * for a surface, and moved one frame at a time by step(), which passes each row's CaptionBox to
 * stepTextEffect together with the clock text. hide() and show() change visibility without
 * touching run state. paint() draws the visible captions where their boxes stand. Captions are
 * matched to effect rows by index, so start() has to run again when the rows change.
 */
#include "effects/caption_timeline.h"

#include "core/colour_names.h"
#include "effects/text_effects.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace xc {

void CaptionTimeline::start(const RecordTable<TextEffectRecord>& effects, QSize surface)
{
    m_surface = surface;
    // Clearing first drops every caption's run state, so each caption waits to start again.
    m_captions.clear();
    for (qsizetype row = 0; row < effects.count(); ++row) {
        const TextEffectRecord& effect = effects[row];
        Caption caption;
        caption.text = effect.text;
        caption.font = textEffectFont(effect, surface.width());
        caption.colour = colourFromValueText(effect.colorValue, Qt::white);
        const QFontMetrics metrics(caption.font);
        caption.box.width = metrics.horizontalAdvance(effect.text);
        caption.box.height = metrics.height();
        m_captions.append(caption);
    }
}

void CaptionTimeline::step(const RecordTable<TextEffectRecord>& effects, const QString& clockText, qsizetype onlyRow)
{
    // Both bounds are checked because rows added after start() have no caption; they stay still
    // until start() runs again.
    for (qsizetype row = 0; row < effects.count() && row < m_captions.size(); ++row) {
        if (onlyRow < 0 || row == onlyRow)
            stepTextEffect(effects[row], m_captions[row].box, m_surface, clockText);
    }
}

void CaptionTimeline::hide()
{
    for (Caption& caption : m_captions)
        caption.box.visible = false;
}

void CaptionTimeline::show()
{
    for (Caption& caption : m_captions)
        caption.box.visible = caption.box.running;
}

bool CaptionTimeline::anyRunning() const
{
    return std::any_of(m_captions.begin(), m_captions.end(), [](const Caption& caption) { return caption.box.running; });
}

void CaptionTimeline::paint(QPainter& painter) const
{
    for (const Caption& caption : m_captions) {
        if (!caption.box.visible || caption.text.isEmpty())
            continue;
        painter.setFont(caption.font);
        painter.setPen(caption.colour);
        painter.drawText(QRect(caption.box.left, caption.box.top, caption.box.width, caption.box.height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption.text);
    }
}

}  // namespace xc
