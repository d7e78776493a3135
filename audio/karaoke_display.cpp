#include "audio/karaoke_display.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace xc {

namespace {

// Wider than any line a label shows: text is laid out on one line that never wraps.
constexpr int unboundedWidth = 1 << 20;

}  // namespace

PaintedText paintedTextFor(const QString& text, const QFont& font, int labelLeft, int panelWidth)
{
    // Characters kept beyond each end of the shown stretch, so that glyphs reaching over it and
    // the shaping of its first and last characters are those of the whole text.
    constexpr int spareCharacters = 8;
    const qreal shownFrom = qMax(0, -labelLeft);
    const qreal shownTo = panelWidth - labelLeft;
    if (text.isEmpty() || shownTo <= shownFrom)
        return {};

    // Only the beginning of the text up to the shown stretch is laid out, growing until it
    // reaches past the stretch: a line running far off the right edge is never laid out whole
    // (nor beyond the reach of the layout's fixed-point positions).
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::ManualWrap);
    qsizetype laidOut = 64;
    for (;;) {
        laidOut = qMin(laidOut, text.size());
        QTextLayout layout(text.left(laidOut), font);
        layout.setTextOption(noWrap);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(unboundedWidth);
        layout.endLayout();
        if (laidOut < text.size() && line.naturalTextWidth() <= shownTo) {
            laidOut *= 2;
            continue;
        }
        qsizetype first = qMax<qsizetype>(0, line.xToCursor(shownFrom) - spareCharacters);
        qsizetype last = qMin<qsizetype>(text.size(), line.xToCursor(shownTo) + spareCharacters);
        if (first > 0 && text.at(first).isLowSurrogate())
            --first;
        if (last < text.size() && text.at(last).isLowSurrogate())
            ++last;
        return {text.mid(first, last - first), line.cursorToX(int(first))};
    }
}

void paintKaraokeDisplay(QPainter& painter, const KaraokeDisplay& display)
{
    struct Layer {
        const KaraokeLabel* label;
        QColor colour;
    };
    std::array<Layer, 4> layers{{{&display.lineA, display.lyricColour},
                                 {&display.highlightA, display.highlightColour},
                                 {&display.lineB, display.lyricColour},
                                 {&display.highlightB, display.highlightColour}}};
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.label->stacking < b.label->stacking; });

    painter.save();
    painter.setFont(display.font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Layer& layer : layers) {
        const KaraokeLabel& label = *layer.label;
        if (!label.visible || label.text.isEmpty() || label.geometry.width() <= 0 || label.geometry.height() <= 0)
            continue;
        painter.setClipRect(label.geometry);
        painter.setPen(layer.colour);
        // The text runs on past the label's width and is cut by the clip, never wrapped or elided.
        const QRectF textBox(label.geometry.left() + label.painted.offset, label.geometry.top(), unboundedWidth,
                             label.geometry.height());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.painted.text);
    }
    painter.restore();
}

}  // namespace xc
