/*
 * Keeps a tile board, and a list area once one is set, in step with the album's photo table, and
 * rebuilds both whenever the document reports changed photos. The selection lives in the shared
 * view state as a tile index string or kw::none. Tile clicks and drops write that string, and each
 * ends by emitting selectionChanged. While the list is shown, its own selected row is read
 * instead. A drop runs the exchange as one document change while m_exchanging holds off the
 * rebuild, then refreshes tiles and rows itself.
 */
#include "ui/photos/photo_board_controller.h"

#include "core/board_views.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "photos/board_order.h"
#include "photos/board_thumbnails.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/widgets/item_texts.h"
#include "ui/photos/photo_workflow.h"
#include "ui/shell/hint_window.h"
#include "ui/shell/view_state.h"

#include <QTreeWidget>

namespace xc::ui {

// The first arg call fills %1 to %5 and the second fills %6 with a 1-based number, so row 0 shows
// "序号：1".
QString photoItemHint(const PhotoRecord& photo, qsizetype row)
{
    return QStringLiteral("名称：%1\n类型：%2\n尺寸：%3*%4\n方向：%5\n序号：%6")
        .arg(photo.name, fileTypeText(photo.ext), photo.width, photo.height, photoOrientationText(photo.orientation))
        .arg(row + 1);
}

PhotoBoardController::PhotoBoardController(AlbumDocument& document, ViewState& view, const Workspace& workspace,
                                           PhotoWorkflow& workflow, QWidget* window)
    : QObject(window), m_document(document), m_view(view), m_workspace(workspace), m_workflow(workflow),
      m_board(new TileBoard(window)),
      m_itemHint(new HintWindow(HintWindow::Kind::Item, QStringLiteral("相片控件渐变提示信息"), window))
{
    connect(&m_document, &AlbumDocument::changed, this, &PhotoBoardController::onAlbumChanged);
    connect(m_board, &TileBoard::tilesDropped, this, &PhotoBoardController::onTilesDropped);
    connect(m_board, &TileBoard::selectionChanged, this, &PhotoBoardController::onTileSelected);
    connect(m_board, &TileBoard::hoveredTileChanged, this, &PhotoBoardController::onHoveredTileChanged);
    // The hint is closed before the preview opens so it does not stay up over the preview window.
    connect(m_board, &TileBoard::tileDoubleClicked, this, [this](int index) {
        m_itemHint->closeNow();
        m_workflow.previewTemplate(index);
    });
    // Until setArea runs there is no menu to show, so a right click does nothing.
    connect(m_board, &TileBoard::contextMenuRequested, this, [this](int, const QPoint& globalPos) {
        if (m_area)
            m_area->popUpContextMenu(globalPos);
    });
}

// The area must be non-null because its list view is used at once. The closing rebuild fills list
// rows that did not exist before.
void PhotoBoardController::setArea(BoardArea* area)
{
    m_area = area;
    QTreeWidget* list = area->listView();
    connect(list, &QTreeWidget::itemSelectionChanged, this, &PhotoBoardController::selectionChanged);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { m_workflow.previewTemplate(selectedRow()); });
    rebuild();
}

qsizetype PhotoBoardController::selectedRow() const
{
    // In list view the list's own selected row takes the place of the stored tile index.
    if (m_area && m_area->isListShown())
        return m_area->selectedListRow();
    // Otherwise the stored id is parsed. kw::none or any non-number gives -1, and so does a stale
    // index, such as "3" when only rows 0 to 2 remain.
    bool ok = false;
    const qsizetype index = m_view.selectedId.toLongLong(&ok);
    return ok && index >= 0 && index < m_document.album().photos.count() ? index : -1;
}

void PhotoBoardController::reclaimSelection()
{
    // The board's framed tile, or -1 for none, is written back into the shared view state so
    // selectedRow reads it again.
    const int framed = m_board->selectedIndex();
    m_view.selectedId = framed < 0 ? kw::none : QString::number(framed);
    Q_EMIT selectionChanged();
}

void PhotoBoardController::onAlbumChanged(AlbumParts parts)
{
    // A drop refreshes the tiles itself, and a rebuild here would also clear the selection it is
    // about to set.
    if (parts.testFlag(AlbumPart::Photos) && !m_exchanging)
        rebuild();
}

QList<TileItem> photoTiles(const AlbumModel& album, const Workspace& workspace)
{
    QList<TileItem> tiles;
    tiles.reserve(album.photos.count());
    for (qsizetype row = 0; row < album.photos.count(); ++row) {
        const PhotoRecord& photo = album.photos[row];
        // Width and height are stored as text, and toInt turns a non-numeric value into 0 before
        // the thumbnail size is worked out.
        const QSize photoSize = boardThumbnailSize({photo.width.toInt(), photo.height.toInt()}, album.settings);
        // Thumbnail files are numbered from 1, so row 0 uses number 1, and the file belongs to the
        // row rather than to the photo.
        tiles.append(TileItem{boardThumbnailPath(workspace, album.settings, row + 1), {}, photo.path, photoSize});
    }
    return tiles;
}

void PhotoBoardController::rebuild()
{
    const AlbumModel& album = m_document.album();
    const QList<TileItem> tiles = photoTiles(album, m_workspace);
    // The selection went with the arrangement; off screen, the selection is another board's.
    if (!m_area || !m_area->isHidden())
        m_view.selectedId = kw::none;
    m_board->setTileSize(QSize(album.settings.thumbCellWidth.toInt(), album.settings.thumbCellHeight.toInt()));
    m_board->setTiles(tiles);
    if (m_area) {
        m_area->setListRows(photoListColumns(), photoListView(album));
        // Any stored view other than kw::boardList shows the tiles.
        if (m_view.boardView == kw::boardList)
            m_area->showList();
        else
            m_area->showTiles();
    }
    // The selection went with the arrangement.
    Q_EMIT selectionChanged();
}

void PhotoBoardController::runCommand(AreaCommand command)
{
    m_itemHint->closeNow();
    switch (command) {
    case AreaCommand::Tiles:
        m_view.boardView = kw::boardIcons;
        if (m_area)
            m_area->showTiles();
        break;
    case AreaCommand::List:
        m_view.boardView = kw::boardList;
        if (m_area)
            m_area->showList();
        break;
    case AreaCommand::Delete:
        // An empty album makes Delete do nothing here. With photos but no selection, -1 is passed
        // on so the workflow can tell the user.
        if (!m_document.album().photos.isEmpty())
            m_workflow.deletePhoto(selectedRow());
        break;
    case AreaCommand::DeleteAll:
        if (!m_document.album().photos.isEmpty())
            m_workflow.deleteAllPhotos();
        break;
    case AreaCommand::Preview:
        m_workflow.previewTemplate(selectedRow());
        break;
    case AreaCommand::Cropping:
        Q_EMIT croppingRequested();
        break;
    default:
        break;
    }
}

void PhotoBoardController::onTilesDropped(int dragged, int target)
{
    m_itemHint->closeNow();
    // The flag is raised only for the length of the change, so onAlbumChanged skips the rebuild
    // this exchange triggers.
    m_exchanging = true;
    // A drop off every tile (target -1) exchanges the photo with itself. Dragging row 0 onto row 2
    // gives "交换第1张和第3张相片".
    const QString step = QStringLiteral("交换第%1张和第%2张相片").arg(dragged + 1).arg((target < 0 ? dragged : target) + 1);
    m_document.change(step, [&](AlbumModel& album) {
        exchangePhotos(album, m_workspace, dragged, target < 0 ? dragged : target);
    });
    m_exchanging = false;
    // Tiles and rows are refreshed here instead of through rebuild, which would reset selectedId
    // to kw::none.
    m_board->reloadThumbnails(photoTiles(m_document.album(), m_workspace));
    if (m_area)
        m_area->setListRows(photoListColumns(), photoListView(m_document.album()));
    // The selection goes with the dragged photo to its new place.
    if (target >= 0) {
        m_board->setSelectedIndex(target);
        m_view.selectedId = QString::number(target);
    }
    // The signal is emitted even when target is -1 and the selection did not move.
    Q_EMIT selectionChanged();
}

void PhotoBoardController::onTileSelected(int index)
{
    m_itemHint->closeNow();
    m_view.selectedId = index < 0 ? kw::none : QString::number(index);
    Q_EMIT selectionChanged();
}

void PhotoBoardController::onHoveredTileChanged(int index)
{
    const AlbumModel& album = m_document.album();
    // Any index out of range, including -1 when the pointer leaves the tiles, closes the hint
    // instead of showing one.
    if (index < 0 || index >= album.photos.count()) {
        m_itemHint->closeNow();
        return;
    }
    m_itemHint->showHint(photoItemHint(album.photos[index], index));
}

}  // namespace xc::ui
