/*
 * Implements the hint buttons. HintButton turns the pointer entering into hintRequested with its
 * hint, and turns leaving or pressing into hintDismissed, then passes each event on to
 * QPushButton. TitleButton paints its own glyph instead of a caption, inside a box inset 2 pixels
 * from the button's edges. The fill and ink colours follow four states: pressed, hovered, whether
 * the glyph is Close, and disabled.
 */
#include "ui/widgets/hint_button.h"

#include "ui/shell/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace xc::ui {

HintButton::HintButton(const QString& caption, const QString& hint, QWidget* parent)
    : QPushButton(caption, parent), m_hint(hint)
{
    setCursor(Qt::PointingHandCursor);
    // NoFocus keeps keyboard focus where it was when the button is clicked.
    setFocusPolicy(Qt::NoFocus);
}

void HintButton::enterEvent(QEnterEvent* event)
{
    // An empty hint requests nothing on entry, but leaving still emits hintDismissed.
    if (!m_hint.isEmpty())
        Q_EMIT hintRequested(m_hint);
    QPushButton::enterEvent(event);
}

void HintButton::leaveEvent(QEvent* event)
{
    Q_EMIT hintDismissed();
    QPushButton::leaveEvent(event);
}

void HintButton::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT hintDismissed();
    QPushButton::mousePressEvent(event);
}

TitleButton::TitleButton(TitleGlyph glyph, const QString& hint, QWidget* parent)
    : HintButton(QString(), hint, parent), m_glyph(glyph)
{
    // WA_Hover makes Qt repaint on enter and leave, so underMouse() in paintEvent shows the hover
    // fill.
    setAttribute(Qt::WA_Hover);
}

void TitleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    const bool hot = underMouse();
    const bool closing = m_glyph == TitleGlyph::Close;
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (down || hot) {
        QColor fill = closing ? QColor(200, 70, 60) : theme::chromeLight.lighter(125);
        // Pressed wins over hovered. Close uses its own reds in both states.
        if (down)
            fill = closing ? QColor(160, 48, 42) : theme::accent.darker(130);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 5, 5);
    }
    // Ink is white while pressed or while hovering Close; disabled overrides every other case with
    // a dark muted tone.
    QColor ink = down || (hot && closing) ? QColor(255, 255, 255) : theme::text;
    if (!isEnabled())
        ink = theme::textMuted.darker(140);
    QPen pen(ink, 1.6);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pressed picture sits half a pixel lower, like a key going down.
    const QPointF c = box.center() + (down ? QPointF(0.5, 0.8) : QPointF());
    switch (m_glyph) {
    case TitleGlyph::Undo:
    case TitleGlyph::Redo: {
        // A half-turn arrow: the path bends back over itself, the head points the way of the step.
        const qreal side = m_glyph == TitleGlyph::Undo ? 1 : -1;
        const auto at = [&](qreal x, qreal y) { return c + QPointF(x * side, y); };
        QPainterPath turn(at(-5, -3));
        turn.lineTo(at(1.5, -3));
        // The 7-pixel circle is centred 1.5·side right of c, so its 90° point (c.x+1.5, c.y−3) is
        // where the line stopped. For Undo, −180° sweeps clockwise down to (c.x+1.5, c.y+4). For
        // Redo, the mirrored centre and +180° sweep bend it the other way.
        turn.arcTo(QRectF(c.x() + 1.5 * side - 3.5, c.y() - 3, 7, 7), 90, -180 * side);
        turn.lineTo(at(-3, 4));
        p.drawPath(turn);
        // The arrowhead is a chevron whose tip is the path's start (−5, −3), so it points left for
        // Undo and right for Redo.
        p.drawPolyline(QPolygonF{at(-2, -6), at(-5, -3), at(-2, 0)});
        break;
    }
    case TitleGlyph::History:
        // A list of steps: three lines with a dot each.
        for (int row = -1; row <= 1; ++row) {
            // Rows sit at −4.5, 0 and +4.5 from the centre.
            const qreal y = c.y() + row * 4.5;
            p.drawPoint(QPointF(c.x() - 5.5, y));
            p.drawLine(QPointF(c.x() - 2.5, y), QPointF(c.x() + 6, y));
        }
        break;
    case TitleGlyph::StartLayout:
        p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 4.5, 12, 9), 1.5, 1.5);
        p.drawLine(QPointF(c.x() - 6, c.y() - 1.5), QPointF(c.x() + 6, c.y() - 1.5));
        break;
    case TitleGlyph::RestoredLayout:
        // A 9×9 square in front, and the polyline traces the visible corner of a second square
        // shifted 3 right and 3 up behind it.
        p.drawRect(QRectF(c.x() - 6, c.y() - 3, 9, 9));
        p.drawPolyline(QPolygonF{QPointF(c.x() - 3, c.y() - 3), QPointF(c.x() - 3, c.y() - 6), QPointF(c.x() + 6, c.y() - 6),
                                 QPointF(c.x() + 6, c.y() + 3), QPointF(c.x() + 3, c.y() + 3)});
        break;
    case TitleGlyph::FullScreen:
        for (const QPointF& corner : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
            // Each tip is (±7, ±7) from the centre, and the two lines run 4 pixels back along each
            // axis, making an L bracket at every corner.
            const QPointF tip = c + corner * 7;
            p.drawLine(tip, tip - QPointF(corner.x() * 4, 0));
            p.drawLine(tip, tip - QPointF(0, corner.y() * 4));
        }
        break;
    case TitleGlyph::Close:
        p.drawLine(c + QPointF(-5.5, -5.5), c + QPointF(5.5, 5.5));
        p.drawLine(c + QPointF(-5.5, 5.5), c + QPointF(5.5, -5.5));
        break;
    }
}

}  // namespace xc::ui
