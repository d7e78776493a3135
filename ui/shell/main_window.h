#pragma once

#include "core/album_document.h"
#include "ui/shell/command_map.h"
#include "ui/shell/view_state.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace xc {
class RandomSource;
class Workspace;
}  // namespace xc

namespace xc::ui {

class AlbumFileCommands;
class AudioBoardController;
class BoardArea;
class Dialogs;
class HintButton;
class HintWindow;
class PhotoBoardController;
class PhotoWorkflow;
class RenderLauncher;
class SidePanel;
class TitleButton;
class ToolWindows;

// The main window: the title bar with its layout and close buttons, the command column on the
// left, the three boards (one shown at a time) with their command rows, the side panel, and the
// bottom row of area buttons. It owns the status timer and the exit.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, RandomSource& random);
    ~MainWindow() override;

    // "kaishibuju", "quanpingbuju" or "heshibuju" on the screen the window is on.
    void applyLayout(const QString& layout);
    void runCommand(Command command);
    void showBoard(BoardKind board);
    BoardKind shownBoard() const;
    // Files named on the command line or dropped on the window: photos, songs, lyrics, karaoke
    // scripts, or an album file to open.
    void addFiles(const QStringList& files);
    // The exit confirmation, or with unsaved changes the question whether to save them; the
    // exit then runs on the next timer tick.
    void requestExit();
    // What the title bar shows: the program, the album's name and its unsaved mark.
    QString titleText() const;

    AlbumFileCommands& albumFiles() const { return *m_albumFiles; }
    ViewState& viewState() { return m_view; }
    const ViewState& viewState() const { return m_view; }
    HintButton* commandButton(Command command) const;
    BoardArea* boardArea(BoardKind board) const;
    SidePanel* sidePanel() const { return m_sidePanel; }
    PhotoBoardController* photoBoard() const { return m_photoBoard; }
    RenderLauncher& renderLauncher() const { return *m_renderLauncher; }
    AudioBoardController* audioBoard(BoardKind board) const;
    // Tests answer the tool windows themselves; the window keeps the reference.
    void setToolWindows(ToolWindows& windows) { m_toolWindows = &windows; }

Q_SIGNALS:
    // The exit clean-up is done; the program ends.
    void exitFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    HintButton* addCommandButton(const CommandEntry& entry);
    void connectHint(HintButton* button);
    void runAreaCommand(BoardKind board, AreaCommand command);
    void layOutPieces();
    void onStatusTick();
    void onAlbumChanged(AlbumParts parts);
    // 撤销 or 重做 one step, showing the board of what it changed.
    void stepThroughHistory(bool back);
    // 撤销 and 重做 are enabled when there is a step to take, and their hints name it.
    void updateHistoryButtons();
    // The side panel shows the selected item of the board on screen, or nothing.
    void updateSidePreview();
    void onExitTick();
    void openTemplatePage();
    void openTool(Command command);
    void showAlbumMenu();
    void updateTitle();

    AlbumDocument& m_document;
    ViewState m_view;
    const Workspace& m_workspace;
    Dialogs& m_dialogs;
    RandomSource& m_random;
    std::unique_ptr<ToolWindows> m_ownToolWindows;
    ToolWindows* m_toolWindows;
    HintWindow* m_hint;
    PhotoWorkflow* m_photoWorkflow;
    PhotoBoardController* m_photoBoard;
    std::unique_ptr<RenderLauncher> m_renderLauncher;
    AudioBoardController* m_musicBoard;
    AudioBoardController* m_lyricsBoard;
    std::array<BoardArea*, 3> m_areas{};
    SidePanel* m_sidePanel;
    QLabel* m_title;
    QLabel* m_icon;
    QList<std::pair<Command, HintButton*>> m_commands;  // column, bottom row and title bar
    QList<HintButton*> m_columnButtons;
    QList<HintButton*> m_bottomButtons;
    QList<TitleButton*> m_titleButtons;
    QList<TitleButton*> m_historyButtons;
    AlbumFileCommands* m_albumFiles;
    HintButton* m_albumButton;
    AlbumParts m_lastChangedParts;
    QTimer m_statusTimer;
    QTimer m_exitTimer;
};

}  // namespace xc::ui
