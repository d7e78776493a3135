/*
 * Paints a document icon into a square of side s: a page with a folded corner, the application
 * mark low on it, and for a package a strap and clasp across it. All measures scale with s.
 */
#include "ui/shell/document_icons.h"

#include "ui/shell/frame_artwork.h"
#include "ui/shell/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace xc::ui {

void paintDocumentIcon(QPainter& p, qreal s, DocumentIcon kind)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // At s = 64 the page spans x 10.24 to 53.76 and y 2.56 to 61.44, and the fold cuts 11.52 off
    // the top right corner.
    const QRectF page(s * 0.16, s * 0.04, s * 0.68, s * 0.92);
    const qreal fold = s * 0.18;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    // The outline is at least one pixel wide and grows past that only above s = 64.
    p.setPen(QPen(QColor(150, 150, 150), std::max(1.0, s / 64)));
    p.setBrush(QColor(252, 252, 250));
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(218, 218, 214));
    p.drawPath(corner);

    // The program's mark, two thirds of the page wide, low on the page.
    const qreal mark = s * 0.62;
    p.save();
    // The mark is centred across the page, with its bottom 0.08 s above the page's bottom edge.
    p.translate(page.center().x() - mark / 2, page.bottom() - mark - s * 0.08);
    paintApplicationIcon(p, mark);
    p.restore();

    if (kind == DocumentIcon::Package) {
        const QRectF strap(page.left(), page.top() + page.height() * 0.30, page.width(), s * 0.11);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::accent.darker(115));
        p.drawRect(strap);
        const QRectF clasp(page.center().x() - s * 0.09, strap.top() - s * 0.035, s * 0.18, strap.height() + s * 0.07);
        p.setBrush(theme::chromeLight);
        p.drawRoundedRect(clasp, s * 0.025, s * 0.025);
        p.setBrush(theme::accent);
        p.drawRoundedRect(clasp.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03), s * 0.012, s * 0.012);
    }
    p.restore();
}

}  // namespace xc::ui
