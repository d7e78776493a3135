#pragma once

#include "audio/board_thumbnails.h"
#include "audio/lrc_reader.h"
#include "ui/shell/command_map.h"

#include <QObject>
#include <QStringList>

class QWidget;

#include "core/album_document.h"

namespace xc {
struct ViewState;
class Workspace;
}  // namespace xc

namespace xc::ui {

class AudioWindows;
class BoardArea;
class Dialogs;
class HintWindow;
class TileBoard;

// The music board or the lyrics board over the album: tiles and list rows from the table, the
// selection, the item hint, the drop that swaps two rows, and the board's commands — adding
// files, deleting, binding and unbinding. Each command is one change of the album document; both
// boards are built again when the document's songs or lyrics change (binding changes both).
class AudioBoardController : public QObject {
    Q_OBJECT
public:
    AudioBoardController(AudioBoard board, AlbumDocument& document, ViewState& view, const Workspace& workspace,
                         Dialogs& dialogs, QWidget* window);

    TileBoard* board() const { return m_board; }
    void setArea(BoardArea* area);
    void setWindows(AudioWindows& windows) { m_windows = &windows; }
    // The selected row (the list's in list view, the tile's in icon view); −1 for none.
    qsizetype selectedRow() const;

    // "添加音乐" / "添加歌词": asks for files when `files` is empty.
    void addFiles(const QStringList& files = {});
    void runCommand(AreaCommand command);

public Q_SLOTS:
    // Tiles and list rows again from the table; on screen, the selection frame stays on the
    // selected row.
    void rebuild();

Q_SIGNALS:
    // A command of this board changed the album: this board is the one to show.
    void edited();
    // The selected row, or the row at the selected place, may be another.
    void selectionChanged();

private:
    bool isMusic() const { return m_kind == AudioBoard::Music; }
    qsizetype rowCount() const;
    // Runs one command's change of the album and tells the window when it changed anything.
    template <typename Edit>
    auto edit(const QString& actionName, Edit&& operation);
    void deleteSelected();
    void deleteAll();
    void bind();
    void unbind();
    void unbindAllRows();
    void bindAutomatically();
    void editLyricStyle();
    bool confirm(const QString& caption, const QString& question, const QString& okCaption);
    bool isOnScreen() const;
    // The selected row as a tile of this board; −1 for none.
    qsizetype selectedTile() const;
    QString itemHint(qsizetype row) const;

    AudioBoard m_kind;
    AlbumDocument& m_document;
    ViewState& m_view;
    const Workspace& m_workspace;
    Dialogs& m_dialogs;
    QWidget* m_window;
    TileBoard* m_board;
    HintWindow* m_itemHint;
    BoardArea* m_area = nullptr;
    AudioWindows* m_windows;
    LrcTimedLines m_timedLines;  // the lines the lyrics preview reads; emptied with the lyrics
};

}  // namespace xc::ui
