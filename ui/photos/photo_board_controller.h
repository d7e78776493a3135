#pragma once

#include "ui/shell/command_map.h"

#include <QObject>
#include <QString>

class QWidget;

#include "core/album_document.h"

namespace xc {
struct PhotoRecord;
struct ViewState;
class Workspace;
}  // namespace xc

namespace xc::ui {

class BoardArea;
class HintWindow;
class PhotoWorkflow;
class TileBoard;
struct TileItem;

// The photo board's behaviour over the album: tiles and list rows from the photo table, the
// selection, the item hint, the drop that exchanges two photos, and the board's commands. The
// board is built again when the document's photos change; the view and selection are the
// window's view state.
class PhotoBoardController : public QObject {
    Q_OBJECT
public:
    PhotoBoardController(AlbumDocument& document, ViewState& view, const Workspace& workspace, PhotoWorkflow& workflow,
                         QWidget* window);

    TileBoard* board() const { return m_board; }
    HintWindow* itemHint() const { return m_itemHint; }
    void setArea(BoardArea* area);

    // The photo of the selection (tile view: the selected tile; list view: the selected row); −1
    // for none.
    qsizetype selectedRow() const;
    // The selection is this board's selection frame again, after another board had it.
    void reclaimSelection();
    void runCommand(AreaCommand command);

public Q_SLOTS:
    // Tiles and list rows again from the photo table, in the view the view state names.
    void rebuild();

Q_SIGNALS:
    // "相片剪裁" from the board's menu: the main window's command decides what it opens.
    void croppingRequested();
    // The selected photo, or the photo at the selected place, may be another.
    void selectionChanged();

private:
    void onTilesDropped(int dragged, int target);
    void onTileSelected(int index);
    void onHoveredTileChanged(int index);
    void onAlbumChanged(AlbumParts parts);

    AlbumDocument& m_document;
    ViewState& m_view;
    const Workspace& m_workspace;
    PhotoWorkflow& m_workflow;
    TileBoard* m_board;
    HintWindow* m_itemHint;
    BoardArea* m_area = nullptr;
    bool m_exchanging = false;  // a drop moves the tiles itself instead of building them again
};

// The tiles of the photo table: each row's thumbnail file, and its photo for high-density screens.
QList<TileItem> photoTiles(const AlbumModel& album, const Workspace& workspace);

// The item hint of a photo tile: its name, type, size, orientation and number.
QString photoItemHint(const PhotoRecord& photo, qsizetype row);

}  // namespace xc::ui
