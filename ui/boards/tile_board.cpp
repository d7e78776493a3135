/*
 * Paints a scrolling grid of tiles and turns mouse input into selection, hover, drag-to-reorder,
 * context-menu and double-click signals. arrange computes tile homes and a scroll bar with
 * layOutTiles and layOutScrollBar. m_innerTop, kept between minus the bar's range and 0, shifts
 * every home vertically. Painting covers only the rows on screen; thumbnails are read from their
 * files once per path and, on a denser screen, replaced by pictures from DenseThumbnails. A left
 * press on a tile starts a drag whose floating tile follows the pointer until it leaves the board,
 * and the release emits tilesDropped unless the tile landed on its home.
 */
#include "ui/boards/tile_board.h"

#include "ui/shell/theme.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace xc::ui {

namespace {

// Above this line the board does not take a dragged tile: the pointer has gone for the commands.
constexpr int topMargin = 22;
// Used with angleDelta, where one notch is 120: a delta of −240 moves the offset by −120 pixels,
// scrolling the board down.
constexpr int wheelStep = 60;

// The 2-pixel dotted pen used for the selection, hover and dragged-tile frames.
QPen dottedPen(const QColor& colour)
{
    QPen pen(colour, 2);
    pen.setStyle(Qt::DotLine);
    return pen;
}

// A photo: a picture frame with hills and a sun.
void drawPhotoGlyph(QPainter& p, QPointF centre)
{
    // A 68×52 rounded frame centred on `centre`, with the hills and the sun placed relative to its
    // edges.
    const QRectF picture(centre.x() - 34, centre.y() - 26, 68, 52);
    p.drawRoundedRect(picture, 6, 6);
    QPainterPath hills;
    hills.moveTo(picture.left() + 6, picture.bottom() - 8);
    hills.lineTo(picture.left() + 24, picture.top() + 24);
    hills.lineTo(picture.left() + 38, picture.bottom() - 18);
    hills.lineTo(picture.left() + 46, picture.top() + 30);
    hills.lineTo(picture.right() - 6, picture.bottom() - 8);
    p.drawPath(hills);
    p.drawEllipse(QPointF(picture.right() - 16, picture.top() + 14), 5, 5);
}

// A song: two beamed notes.
void drawSongGlyph(QPainter& p, QPointF centre)
{
    // The note heads sit below the centre, and the stems rise from each head's right side to the
    // beam.
    const QPointF left(centre.x() - 16, centre.y() + 16), right(centre.x() + 18, centre.y() + 10);
    p.drawLine(left + QPointF(8, 0), QPointF(left.x() + 8, centre.y() - 22));
    p.drawLine(right + QPointF(8, 0), QPointF(right.x() + 8, centre.y() - 28));
    QPainterPath beam;
    beam.moveTo(left.x() + 8, centre.y() - 22);
    beam.lineTo(right.x() + 8, centre.y() - 28);
    beam.lineTo(right.x() + 8, centre.y() - 20);
    beam.lineTo(left.x() + 8, centre.y() - 14);
    beam.closeSubpath();
    const QBrush fill(p.pen().color());
    p.fillPath(beam, fill);
    p.setBrush(fill);
    for (const QPointF& head : {left, right})
        p.drawEllipse(head, 9, 6.5);
    p.setBrush(Qt::NoBrush);
}

// Lyrics: a sheet of text lines with a small note in its corner.
void drawLyricsGlyph(QPainter& p, QPointF centre)
{
    // Four lines, the last one shortened to leave room for the note in the sheet's bottom-right
    // corner.
    const QRectF sheet(centre.x() - 26, centre.y() - 30, 52, 60);
    p.drawRoundedRect(sheet, 5, 5);
    for (int line = 0; line < 4; ++line) {
        const qreal y = sheet.top() + 14 + line * 10;
        p.drawLine(QPointF(sheet.left() + 9, y), QPointF(sheet.right() - (line == 3 ? 24 : 9), y));
    }
    const QPointF head(sheet.right() - 12, sheet.bottom() - 9);
    p.drawLine(head + QPointF(4, 0), head + QPointF(4, -14));
    p.setBrush(QBrush(p.pen().color()));
    p.drawEllipse(head, 4.5, 3.5);
    p.setBrush(Qt::NoBrush);
}

// The empty board's picture: a soft frame holding the board's glyph, drawn for the screen's density.
QPixmap drawPlaceholder(qreal ratio, TilePlaceholder kind)
{
    // The pixmap is sized in device pixels and tagged with the ratio, so drawing below stays in
    // logical coordinates; at ratio 2 it holds four times the pixels.
    QPixmap pixmap(board::placeholderSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset enough that the first row, which starts 15 pixels above the board, shows its frame whole.
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(board::placeholderSize)).adjusted(14, 20, -14, -8);
    QPen dashed(QColor(255, 255, 255, 46), 2);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawRoundedRect(frame, 12, 12);
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is shared by all kinds; only the glyph inside depends on the board.
    switch (kind) {
    case TilePlaceholder::Photo:
        drawPhotoGlyph(p, frame.center());
        break;
    case TilePlaceholder::Song:
        drawSongGlyph(p, frame.center());
        break;
    case TilePlaceholder::Lyrics:
        drawLyricsGlyph(p, frame.center());
        break;
    }
    return pixmap;
}

}  // namespace

TileBoard::TileBoard(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking lets hover follow the pointer with no button held; the opaque attribute fits
    // paintEvent, which fills every exposed rectangle itself.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void TileBoard::setTileSize(QSize size)
{
    m_tileSize = size.expandedTo(QSize(1, 1));  // as the layout takes it
    arrange();
}

// The cached picture is dropped so placeholder() draws the new kind on the next paint.
void TileBoard::setPlaceholder(TilePlaceholder kind)
{
    m_placeholderKind = kind;
    m_placeholder = QPixmap();
    update();
}

// New tiles reset scrolling, selection, any drag and hover, and drop the per-path thumbnails. The
// dense cache is kept, since its keys carry the path, size and ratio.
void TileBoard::setTiles(const QList<TileItem>& tiles)
{
    m_tiles = tiles;
    m_thumbnails.clear();
    m_innerTop = 0;
    m_selected = -1;
    m_drag = Drag::None;
    m_dragged = -1;
    setHovered(-1);
    arrange();
}

void TileBoard::setSelectedIndex(int index)
{
    // An out-of-range index clears the selection; no selectionChanged is emitted here.
    m_selected = index >= 0 && index < count() ? index : -1;
    update();
}

// Unlike setTiles, this keeps scroll, selection and hover, and only forces every thumbnail file to
// be read again; the tile count must not change.
void TileBoard::reloadThumbnails(const QList<TileItem>& tiles)
{
    Q_ASSERT(tiles.size() == m_tiles.size());
    m_tiles = tiles;
    m_thumbnails.clear();
    update();
}

void TileBoard::arrange()
{
    // The offset is clamped into the new range: with a range of 300 an offset of −500 becomes
    // −300, and a board that no longer scrolls returns to 0.
    m_layout = layOutTiles(count(), m_tileSize, size());
    m_bar = layOutScrollBar(height(), m_layout.inner.height());
    m_innerTop = std::clamp(m_innerTop, -m_bar.range, 0);
    update();
}

void TileBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

QRect TileBoard::tileRect(int index) const
{
    // Out-of-range indices, including −1, give an empty rectangle, which setHovered and the paint
    // code rely on.
    if (index < 0 || index >= m_layout.tileHomes.size())
        return {};
    return QRect(m_layout.tileHomes[index] + QPoint(0, m_innerTop), m_tileSize);
}

// Points on the scroll bar or on a board without columns hit nothing.
int TileBoard::tileAt(QPoint position) const
{
    if (m_layout.columns <= 0 || scrollBarRect().contains(position))
        return -1;
    const QPoint inner = position - QPoint(0, m_innerTop);
    const int column = (inner.x() - board::inset) / (m_tileSize.width() + board::gap);
    const int row = (inner.y() - board::inset) / (m_tileSize.height() + board::gap);
    // The explicit inset check is needed because integer division truncates toward zero, so a
    // point just left of or above the inset would divide to column or row 0.
    if (inner.x() < board::inset || inner.y() < board::inset || column >= m_layout.columns)
        return -1;
    const int index = row * m_layout.columns + column;
    // A point in the gap after a tile still divides to that tile's column or row, so the final
    // contains check rejects it.
    return index < count() && tileRect(index).contains(position) ? index : -1;
}

void TileBoard::setScrollOffset(int innerTop)
{
    // The same clamp as arrange; an unchanged offset does not repaint.
    innerTop = std::clamp(innerTop, -m_bar.range, 0);
    if (innerTop == m_innerTop)
        return;
    m_innerTop = innerTop;
    update();
}

QRect TileBoard::scrollBarRect() const
{
    // A hidden bar gives an empty rectangle, which contains no point, so hit tests fall through to
    // the tiles.
    if (!m_bar.visible)
        return {};
    return QRect(width() - board::capSize.width(), 0, board::capSize.width(), height());
}

int TileBoard::barTop() const
{
    return barTopForInner(m_bar, m_innerTop);
}

// Thumbnail files are read once per path, and unreadable ones are kept as null pixmaps, so they
// are not read again until the cache is cleared; m_thumbnailLoads counts the reads.
QPixmap TileBoard::thumbnail(int index)
{
    const TileItem& tile = m_tiles[index];
    auto found = m_thumbnails.find(tile.thumbnailPath);
    if (found == m_thumbnails.end()) {
        ++m_thumbnailLoads;
        QImageReader reader(tile.thumbnailPath);
        found = m_thumbnails.insert(tile.thumbnailPath, QPixmap::fromImage(reader.read()));
    }
    // A tile whose file is not made yet shows nothing on any screen.
    const qreal ratio = devicePixelRatioF();
    if (found->isNull() || ratio <= 1.0 || tile.photoPath.isEmpty() || tile.photoSize.isEmpty())
        return *found;
    // A tile needs a photo path and size to be rendered densely; a failed dense picture falls back
    // to the file's picture.
    const QPixmap dense = m_dense.picture(tile.photoPath, tile.photoSize, ratio);
    return dense.isNull() ? *found : dense;
}

const QPixmap& TileBoard::placeholder()
{
    // The placeholder is redrawn when the screen's ratio changes, for instance after the window
    // moves to another screen.
    if (m_placeholder.isNull() || m_placeholder.devicePixelRatio() != devicePixelRatioF())
        m_placeholder = drawPlaceholder(devicePixelRatioF(), m_placeholderKind);
    return m_placeholder;
}

void TileBoard::paintTile(QPainter& p, int index, const QRect& place)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    // A faint rounded backing inset by 2 pixels, drawn even when the tile has no picture.
    p.drawRoundedRect(QRectF(place).adjusted(2, 2, -2, -2), 8, 8);
    const QPixmap picture = thumbnail(index);
    if (!picture.isNull()) {
        // Thumbnails are made for the tile; a file shown on a high-density screen is scaled smoothly.
        const QSize shown = picture.size().scaled(place.size() - QSize(8, 8), Qt::KeepAspectRatio)
                                .boundedTo(picture.size() / picture.devicePixelRatio());
        const QRect target(place.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        p.drawPixmap(target, picture);
    }
    if (!m_tiles[index].caption.isEmpty()) {
        p.setPen(theme::text);
        p.setFont(uiFont(12));
        const QRect line(place.left() + 6, place.bottom() - 24, place.width() - 12, 20);
        // The caption sits in a 20-pixel line near the bottom and is elided in the middle to fit.
        p.drawText(line, Qt::AlignCenter, p.fontMetrics().elidedText(m_tiles[index].caption, Qt::ElideMiddle, line.width()));
    }
}

void TileBoard::paintScrollBar(QPainter& p)
{
    const QRect area = scrollBarRect();
    p.fillRect(area, theme::boardBackground.darker(115));
    // The bar is stacked as a top cap at barTop, the thumb right below it, and a bottom cap after
    // the thumb; the caps and thumb are filled as one rounded shape.
    const int top = barTop();
    const QRect topCap(area.left(), top, area.width(), board::capSize.height());
    const QRect thumb(area.left(), topCap.bottom() + 1, area.width(), m_bar.thumbHeight);
    const QRect bottomCap(area.left(), thumb.bottom() + 1, area.width(), board::capSize.height());
    p.setPen(Qt::NoPen);
    // The bar is drawn brighter while it is being dragged.
    p.setBrush(theme::chromeLight.lighter(m_drag == Drag::ScrollBar ? 150 : 125));
    p.drawRoundedRect(QRectF(topCap.united(bottomCap)).adjusted(3, 2, -3, -2), 4, 4);
    // The caps carry small arrows so the three pieces read as one bar with ends.
    p.setBrush(theme::text);
    // The base lies dy away from the tip, on the side opposite its sign: dy −4 puts the base below
    // the tip, making the top cap's arrow point up, and 4 makes the bottom one point down.
    const auto arrow = [&p](QPointF tip, qreal dy) {
        p.drawPolygon(QPolygonF{tip, tip + QPointF(-3, -dy), tip + QPointF(3, -dy)});
    };
    arrow(QPointF(topCap.center().x() + 0.5, topCap.top() + 6), -4);
    arrow(QPointF(bottomCap.center().x() + 0.5, bottomCap.bottom() - 5), 4);
}

void TileBoard::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(event->rect(), theme::boardBackground);
    // An empty board shows placeholder pictures at the positions computed for its inner area.
    if (m_tiles.isEmpty()) {
        for (const QPoint& at : placeholderPositions(m_layout.inner))
            p.drawPixmap(at, placeholder());
        return;
    }
    const QRect visible = event->rect();
    // Only the rows on screen are painted, so a board of thousands costs what a screenful costs.
    const int rowHeight = m_tileSize.height() + board::gap;
    const int columns = std::max(1, m_layout.columns);
    // With rows 110 pixels high, an offset of −250 and a visible rectangle from 0 to 399, firstRow
    // is 2 for any inset under 30 and lastRow is 5.
    const int firstRow = std::max(0, (visible.top() - m_innerTop - board::inset) / rowHeight);
    const int lastRow = (visible.bottom() - m_innerTop) / rowHeight;
    const int first = m_layout.columns > 0 ? firstRow * columns : 0;
    // Without columns, every tile is tried; the intersects check below still skips tiles that are
    // off screen.
    const int last = m_layout.columns > 0 ? std::min(count() - 1, (lastRow + 1) * columns - 1) : count() - 1;
    for (int i = first; i <= last; ++i) {
        // The dragged tile is skipped here and painted last, above the others.
        if (m_drag == Drag::Tile && i == m_dragged)
            continue;
        const QRect place = tileRect(i);
        if (place.intersects(visible))
            paintTile(p, i, place);
    }
    if (m_selected >= 0) {
        p.setPen(dottedPen(theme::accent));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(tileRect(m_selected)).adjusted(1, 1, -1, -1), 8, 8);
    }
    // The hover frame is left out during a tile drag and on the selected tile, whose accent frame
    // it would cover.
    if (m_hovered >= 0 && m_drag != Drag::Tile && m_hovered != m_selected) {
        p.setPen(dottedPen(theme::hover));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(tileRect(m_hovered)).adjusted(1, 1, -1, -1), 8, 8);
    }
    if (m_drag == Drag::Tile && m_dragged >= 0) {
        // The dragged tile floats above the others with a soft shadow.
        const QRect place(m_draggedTopLeft + QPoint(0, m_innerTop), m_tileSize);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(QRectF(place).translated(4, 6), 10, 10);
        p.setBrush(theme::boardBackground);
        p.drawRoundedRect(QRectF(place).adjusted(2, 2, -2, -2), 8, 8);
        paintTile(p, m_dragged, place);
        p.setPen(dottedPen(theme::accent));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(place).adjusted(1, 1, -1, -1), 8, 8);
    }
    if (m_bar.visible)
        paintScrollBar(p);
}

void TileBoard::setHovered(int index)
{
    if (index == m_hovered)
        return;
    // Only the old and new tiles are repainted, each grown by 2 pixels so their frames are fully
    // redrawn; the signal is emitted also for −1.
    const QRect before = tileRect(m_hovered);
    m_hovered = index;
    update(before.adjusted(-2, -2, 2, 2));
    update(tileRect(m_hovered).adjusted(-2, -2, 2, 2));
    Q_EMIT hoveredTileChanged(index);
}

bool TileBoard::followsPointer(QPoint position) const
{
    // No lower bound for x beyond 0 and no check below the window: the pointer only needs to stay
    // inside the board and below topMargin.
    return position.x() >= 0 && position.x() <= width() && position.y() <= height() && position.y() >= topMargin;
}

void TileBoard::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The scroll bar is checked before the double-click guard, so it can be dragged at any time;
    // the press offset keeps the grab point under the pointer.
    if (event->button() == Qt::LeftButton && scrollBarRect().contains(at)) {
        m_drag = Drag::ScrollBar;
        m_pressOffset = QPoint(0, at.y() - barTop());
        update(scrollBarRect());
        return;
    }
    if (m_afterDoubleClick)
        return;
    const int index = tileAt(at);
    if (index < 0)
        return;
    // A left press starts a drag with the tile at its home, so a release without movement compares
    // equal to the home and counts as a click.
    if (event->button() == Qt::LeftButton) {
        m_drag = Drag::Tile;
        m_dragged = index;
        m_following = true;
        m_pressOffset = at - tileRect(index).topLeft();
        m_draggedTopLeft = m_layout.tileHomes[index];
    }
    // Both left and right presses select the tile and emit selectionChanged.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        m_selected = index;
        update();
        Q_EMIT selectionChanged(index);
    }
}

void TileBoard::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_drag == Drag::ScrollBar) {
        // The bar's top follows the pointer minus the grab offset and is turned back into a board
        // offset.
        setScrollOffset(innerTopForBar(m_bar, at.y() - m_pressOffset.y()));
        return;
    }
    if (m_drag == Drag::Tile) {
        // Once the pointer leaves, the drag stops following for good; m_following is set again
        // only by a new press, and the tile is dropped where it last was.
        if (m_following && !followsPointer(at))
            m_following = false;
        if (m_following) {
            m_draggedTopLeft = at - m_pressOffset - QPoint(0, m_innerTop);
            update();
        }
        return;
    }
    const int index = tileAt(at);
    // Moving onto a tile ends the pause on presses that follows a double click.
    if (index >= 0)
        m_afterDoubleClick = false;
    setHovered(index);
}

void TileBoard::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_drag == Drag::ScrollBar) {
        m_drag = Drag::None;
        update(scrollBarRect());
        return;
    }
    // A right release asks for the context menu even over empty space, with index −1, and selects
    // again any tile under the pointer.
    if (event->button() == Qt::RightButton && !m_afterDoubleClick) {
        const int index = tileAt(at);
        if (index >= 0) {
            m_selected = index;
            update();
            Q_EMIT selectionChanged(index);
        }
        Q_EMIT contextMenuRequested(index, event->globalPosition().toPoint());
        return;
    }
    // Only the left release that ends a tile drag goes on to a drop.
    if (event->button() != Qt::LeftButton || m_drag != Drag::Tile)
        return;
    const int dragged = m_dragged;
    const QPoint landed = m_draggedTopLeft;
    m_drag = Drag::None;
    m_dragged = -1;
    update();
    // The hover frame stayed on the pressed tile during the drag; it goes where the pointer is.
    setHovered(tileAt(at));
    // A press and release in place is a click: there is nothing to drop.
    if (landed == m_layout.tileHomes[dragged])
        return;
    // dropTarget turns the landing spot into a target index from the tiles' homes.
    Q_EMIT tilesDropped(dragged, dropTarget(m_layout.tileHomes, dragged, landed));
}

void TileBoard::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = tileAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0)
        return;
    // The first press of the double click started a drag; it is cancelled here.
    m_drag = Drag::None;
    m_dragged = -1;
    // Presses are ignored until the pointer moves over a tile again, so the release that ends a
    // double click cannot start a drag behind the window it opens.
    m_afterDoubleClick = true;
    Q_EMIT tileDoubleClicked(index);
}

void TileBoard::wheelEvent(QWheelEvent* event)
{
    // One notch of a wheel moves 60 pixels; touchpads send smaller steps.
    setScrollOffset(m_innerTop + event->angleDelta().y() * wheelStep / 120);
    // The event is accepted so the wheel does not also scroll a parent.
    event->accept();
}

void TileBoard::leaveEvent(QEvent* event)
{
    // During a drag the hover is kept, so leaving the board does not clear it.
    if (m_drag == Drag::None)
        setHovered(-1);
    QWidget::leaveEvent(event);
}

}  // namespace xc::ui
