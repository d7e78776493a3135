/*
 * Builds and runs the frameless main window. The command column, the bottom row, the title-bar
 * buttons, the shortcuts and the album menu all feed runCommand, which hands each command to the
 * photo workflow, the audio board controllers, the render launcher, the album file commands or the
 * tool windows. The three board areas share one content rectangle and only one is visible at a
 * time; showBoard switches them, keeps the area buttons checked to match and moves the selection
 * held in m_view. Document changes arrive through onAlbumChanged, which refreshes the side panel
 * and collects the changed parts, so undo and redo can show the board they touched.
 */
#include "ui/shell/main_window.h"

#include "audio/karaoke_rows.h"
#include "core/album_document.h"
#include "core/album_file.h"
#include "core/board_views.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "core/workspace_cleanup.h"
#include "ui/audio/audio_board_controller.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/photos/photo_board_controller.h"
#include "ui/photos/photo_workflow.h"
#include "ui/render/render_launcher.h"
#include "ui/shell/album_file_commands.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/frame_artwork.h"
#include "ui/shell/framed_dialog.h"
#include "ui/shell/hint_window.h"
#include "ui/shell/history_window.h"
#include "ui/shell/main_layout.h"
#include "ui/shell/side_panel.h"
#include "ui/shell/side_preview.h"
#include "ui/shell/theme.h"
#include "ui/tools/tool_windows.h"
#include "ui/widgets/hint_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <algorithm>

namespace xc::ui {

namespace {

// At 50 ms per tick, the side panel's help text scrolls 20 times a second.
constexpr int statusIntervalMs = 50;

// Any command not listed here gets the Close glyph.
TitleGlyph glyphOf(Command command)
{
    switch (command) {
    case Command::StartLayout: return TitleGlyph::StartLayout;
    case Command::RestoredLayout: return TitleGlyph::RestoredLayout;
    case Command::FullScreenLayout: return TitleGlyph::FullScreen;
    case Command::Undo: return TitleGlyph::Undo;
    case Command::Redo: return TitleGlyph::Redo;
    case Command::History: return TitleGlyph::History;
    default: return TitleGlyph::Close;
    }
}

// Only .jpg and .jpeg, in any letter case, count as photos; any other image falls through the
// sorting in addFiles.
bool isPhotoFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg");
}

// Uses the enum value itself as an index into m_areas, panelNames and the first three bottom
// buttons, so their order must follow BoardKind's.
int boardIndex(BoardKind board)
{
    return static_cast<int>(board);
}

}  // namespace

MainWindow::MainWindow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, RandomSource& random)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_document(document), m_workspace(workspace), m_dialogs(dialogs),
      m_random(random), m_ownToolWindows(std::make_unique<ToolWindows>()), m_toolWindows(m_ownToolWindows.get()),
      m_hint(new HintWindow(HintWindow::Kind::General, QStringLiteral("提示窗口"), this)),
      m_photoWorkflow(new PhotoWorkflow(document, workspace, dialogs, random, this)),
      m_sidePanel(new SidePanel(this)), m_title(new QLabel(QStringLiteral("相册工坊"), this)), m_icon(new QLabel(this)),
      m_albumFiles(new AlbumFileCommands(document, workspace, dialogs, random, this)),
      m_albumButton(new HintButton(QStringLiteral("相册"), QStringLiteral("新建、打开和保存相册文件"), this))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("相册工坊"));
    // Drawn at 64 pixels with ratio 2, which is a 128-pixel bitmap for the window icon.
    setWindowIcon(QIcon(applicationIcon(64, 2.0)));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, theme::boardBackground);
    setPalette(background);

    m_icon->setPixmap(applicationIcon(32, devicePixelRatioF()));
    // The icon starts 9 pixels from the left of the title bar and ends at 41; layOutPieces places
    // the title at x 48, just past it.
    m_icon->setGeometry(3 + 6, 8, 32, 32);
    m_title->setFont(uiFont(16, true));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (const CommandEntry& entry : commandColumn())
        m_columnButtons.append(addCommandButton(entry));
    for (const CommandEntry& entry : bottomRow())
        m_bottomButtons.append(addCommandButton(entry));
    // Title buttons and history buttons are built the same way: each pair names an entry list and
    // the member list that collects its buttons. Every button is also recorded in m_commands so
    // that commandButton can find it.
    for (const auto& [entries, buttons] : {std::pair{&titleButtons(), &m_titleButtons}, std::pair{&historyButtons(), &m_historyButtons}}) {
        for (const CommandEntry& entry : *entries) {
            auto* button = new TitleButton(glyphOf(entry.command), entry.hint, this);
            button->setObjectName(entry.objectName);
            connect(button, &QPushButton::clicked, this, [this, command = entry.command] { runCommand(command); });
            connectHint(button);
            buttons->append(button);
            m_commands.append({entry.command, button});
        }
    }
    const auto shortcut = [this](const QKeySequence& keys, Command command) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, command] { runCommand(command); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), Command::Undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), Command::Redo);
    // Ctrl+Shift+Z is a second key for redo.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Command::Redo);
    // An album menu entry's hint holds its key sequence text; entries with an empty hint get no
    // shortcut.
    for (const CommandEntry& entry : albumMenu())
        if (!entry.hint.isEmpty())
            shortcut(QKeySequence(entry.hint), entry.command);
    m_albumButton->setObjectName(QStringLiteral("Button_xiangce"));
    connect(m_albumButton, &QPushButton::clicked, this, &MainWindow::showAlbumMenu);
    connectHint(m_albumButton);
    // The undo stack's index and clean state drive whether undo and redo are enabled and what
    // their hints say. The clean state and the file path also drive the title text.
    connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, &MainWindow::updateHistoryButtons);
    connect(&m_document.undoStack(), &QUndoStack::cleanChanged, this, &MainWindow::updateHistoryButtons);
    connect(&m_document.undoStack(), &QUndoStack::cleanChanged, this, &MainWindow::updateTitle);
    connect(&m_document, &AlbumDocument::filePathChanged, this, &MainWindow::updateTitle);
    updateHistoryButtons();
    updateTitle();
    for (HintButton* button : m_columnButtons)
        button->setProperty("commandColumn", true);
    // The area buttons show which board is on screen.
    for (int i = 0; i < 3; ++i)
        m_bottomButtons[i]->setCheckable(true);

    // The board controllers exist before the areas are built, because each area wraps a
    // controller's board widget.
    m_photoBoard = new PhotoBoardController(document, m_view, workspace, *m_photoWorkflow, this);
    m_renderLauncher = std::make_unique<RenderLauncher>(document, workspace, dialogs, this);
    m_musicBoard = new AudioBoardController(AudioBoard::Music, document, m_view, workspace, dialogs, this);
    m_lyricsBoard = new AudioBoardController(AudioBoard::Lyrics, document, m_view, workspace, dialogs, this);
    const QList<std::pair<BoardKind, QString>> boards{
        {BoardKind::Photos, QStringLiteral("suiListView_xiangpian_liebiao")},
        {BoardKind::Music, QStringLiteral("suiListView_yinyue_liebiao")},
        {BoardKind::Lyrics, QStringLiteral("suiListView_geci_liebiao")},
    };
    const QStringList panelNames{QStringLiteral("Panel_xianshikuang"), QStringLiteral("Panel_xianshikuang_yinyue"),
                                 QStringLiteral("Panel_xianshikuang_geci")};
    for (const auto& [kind, listName] : boards) {
        // The photo board widget comes from the photo controller, and the music and lyrics boards
        // from their audio controllers.
        QWidget* board = kind == BoardKind::Photos ? static_cast<QWidget*>(m_photoBoard->board()) : audioBoard(kind)->board();
        board->setObjectName(panelNames[boardIndex(kind)]);
        auto* area = new BoardArea(kind, board, listName, this);
        connect(area, &BoardArea::commandTriggered, this, [this, kind](AreaCommand command) { runAreaCommand(kind, command); });
        connect(area, &BoardArea::hintRequested, m_hint, &HintWindow::showHint);
        connect(area, &BoardArea::hintDismissed, m_hint, &HintWindow::hideHint);
        m_areas[boardIndex(kind)] = area;
    }
    // The least window width must fit the widest command row of the three areas, so it is measured
    // only once all three exist.
    int boardCommandsWidth = 0;
    for (BoardArea* area : m_areas)
        boardCommandsWidth = std::max(boardCommandsWidth, area->minimumSizeHint().width());
    setMinimumSize(mainWindowMinimumSize(int(m_columnButtons.size()), int(m_bottomButtons.size()), boardCommandsWidth));
    // The areas go back to their controllers only after they are built, since each was made around
    // that controller's board.
    m_photoBoard->setArea(m_areas[boardIndex(BoardKind::Photos)]);
    for (AudioBoardController* audio : {m_musicBoard, m_lyricsBoard})
        audio->setArea(boardArea(audio == m_musicBoard ? BoardKind::Music : BoardKind::Lyrics));
    // The boards follow the document themselves; the main window shows the board a command
    // changed and keeps the side panel's counts.
    connect(&m_document, &AlbumDocument::changed, this, &MainWindow::onAlbumChanged);
    connect(m_musicBoard, &AudioBoardController::edited, this, [this] { showBoard(BoardKind::Music); });
    connect(m_lyricsBoard, &AudioBoardController::edited, this, [this] { showBoard(BoardKind::Lyrics); });
    connect(m_photoBoard, &PhotoBoardController::croppingRequested, this, [this] { runCommand(Command::PhotoCropping); });
    // Whatever board was on screen, changed photos are shown; added ones as tiles.
    connect(m_photoWorkflow, &PhotoWorkflow::photosChanged, this, [this] { showBoard(BoardKind::Photos); });
    // Imported photos switch the view to icons and bring the photo area back in its tile form.
    connect(m_photoWorkflow, &PhotoWorkflow::photosImported, this, [this] {
        m_view.boardView = kw::boardIcons;
        boardArea(BoardKind::Photos)->showTiles();
    });
    connect(m_photoBoard, &PhotoBoardController::selectionChanged, this, &MainWindow::updateSidePreview);
    connect(m_musicBoard, &AudioBoardController::selectionChanged, this, &MainWindow::updateSidePreview);
    connect(m_lyricsBoard, &AudioBoardController::selectionChanged, this, &MainWindow::updateSidePreview);
    // Besides the photo area, this sets the area buttons' check states and the first side preview.
    showBoard(BoardKind::Photos);

    connect(&m_statusTimer, &QTimer::timeout, this, &MainWindow::onStatusTick);
    m_statusTimer.start(statusIntervalMs);
    // A single shot after 1 ms runs the exit work from the event loop once requestExit and its
    // dialog have returned.
    m_exitTimer.setSingleShot(true);
    m_exitTimer.setInterval(1);
    connect(&m_exitTimer, &QTimer::timeout, this, &MainWindow::onExitTick);
    m_sidePanel->refresh(m_document.album());
}

MainWindow::~MainWindow() = default;

HintButton* MainWindow::addCommandButton(const CommandEntry& entry)
{
    auto* button = new HintButton(entry.caption, entry.hint, this);
    button->setObjectName(entry.objectName);
    connect(button, &QPushButton::clicked, this, [this, command = entry.command] { runCommand(command); });
    connectHint(button);
    m_commands.append({entry.command, button});
    return button;
}

void MainWindow::connectHint(HintButton* button)
{
    connect(button, &HintButton::hintRequested, m_hint, &HintWindow::showHint);
    connect(button, &HintButton::hintDismissed, m_hint, &HintWindow::hideHint);
}

HintButton* MainWindow::commandButton(Command command) const
{
    for (const auto& [c, button] : m_commands)
        if (c == command)
            return button;
    return nullptr;
}

BoardArea* MainWindow::boardArea(BoardKind board) const
{
    return m_areas[boardIndex(board)];
}

AudioBoardController* MainWindow::audioBoard(BoardKind board) const
{
    if (board == BoardKind::Music)
        return m_musicBoard;
    return board == BoardKind::Lyrics ? m_lyricsBoard : nullptr;
}

void MainWindow::openTool(Command command)
{
    // The selected photo row is taken when the tool opens, so each tool works on the photo
    // selected at that moment.
    const ToolContext context{this, m_document, m_workspace, m_dialogs, m_random, m_photoBoard->selectedRow()};
    switch (command) {
    case Command::PhotoCropping:
        m_toolWindows->photoCropping(context);
        break;
    case Command::TemplateManager:
        m_toolWindows->templateManager(context);
        break;
    case Command::LyricsMaker:
        m_toolWindows->lyricsMaker(context);
        break;
    case Command::PictureEffects:
        m_toolWindows->pictureEffects(context);
        break;
    case Command::IntroVideo:
        m_toolWindows->introVideo(context);
        break;
    default:
        break;
    }
}

void MainWindow::runCommand(Command command)
{
    m_hint->hideHint();
    // Commands that need photos stop with a notice on an empty album, before any tool or action is
    // tried.
    if (needsPhotos(command) && m_document.album().photos.isEmpty()) {
        m_dialogs.message(this, noPhotosNotice);
        return;
    }
    if (isTool(command)) {
        openTool(command);
        return;
    }
    switch (command) {
    case Command::AddPhotos:
        m_photoWorkflow->addPhotos();
        break;
    case Command::AddMusic:
        m_musicBoard->addFiles();
        break;
    case Command::AddLyrics:
        m_lyricsBoard->addFiles();
        break;
    case Command::AlbumLength:
        m_renderLauncher->windows().albumLength(this, m_document);
        break;
    case Command::OtherSettings:
        m_renderLauncher->windows().otherSettings(this, m_document);
        break;
    case Command::Karaoke:
        m_renderLauncher->windows().karaoke(this, m_document, m_workspace, m_dialogs);
        break;
    case Command::TextEffects:
        m_renderLauncher->windows().textEffects(this, m_document, m_workspace, m_dialogs);
        break;
    case Command::MakeVcd:
        m_renderLauncher->makeVideo(kw::kindVcd);
        break;
    case Command::MakeSvcd:
        m_renderLauncher->makeVideo(kw::kindSvcd);
        break;
    case Command::MakeDvd:
        m_renderLauncher->makeVideo(kw::kindDvd);
        break;
    case Command::MakeAvi:
        m_renderLauncher->makeVideo(kw::kindAvi);
        break;
    case Command::MakeMp4:
        m_renderLauncher->makeVideo(kw::kindMp4);
        break;
    case Command::MakeImageSequence:
        m_renderLauncher->makeImageSequence();
        break;
    case Command::ShowPhotos:
    case Command::ShowMusic:
    case Command::ShowLyrics: {
        // The area buttons bring the area back in its tile form.
        const BoardKind board = command == Command::ShowPhotos ? BoardKind::Photos
                                : command == Command::ShowMusic ? BoardKind::Music
                                                                : BoardKind::Lyrics;
        m_view.boardView = kw::boardIcons;
        boardArea(board)->showTiles();
        showBoard(board);
        break;
    }
    case Command::TemplatePage:
        openTemplatePage();
        break;
    case Command::StartLayout:
        applyLayout(layoutKeyword::start);
        break;
    case Command::RestoredLayout:
        applyLayout(layoutKeyword::restored);
        break;
    case Command::FullScreenLayout:
        applyLayout(layoutKeyword::fullScreen);
        break;
    case Command::Exit:
        requestExit();
        break;
    case Command::Undo:
    case Command::Redo:
        stepThroughHistory(command == Command::Undo);
        break;
    case Command::History: {
        // The window exists only while exec() runs. Clicks in its list move the undo stack, and
        // the connections made in the constructor keep this window's buttons and title current
        // meanwhile.
        HistoryWindow history(m_document.undoStack(), this);
        history.exec();
        break;
    }
    case Command::NewAlbum:
        m_albumFiles->newAlbum();
        break;
    case Command::OpenAlbum:
        m_albumFiles->open();
        break;
    case Command::SaveAlbum:
        m_albumFiles->save();
        break;
    case Command::SaveAlbumAs:
        m_albumFiles->saveAs();
        break;
    case Command::PackAlbum:
        m_albumFiles->pack();
        break;
    default:
        break;
    }
}

void MainWindow::runAreaCommand(BoardKind board, AreaCommand command)
{
    m_hint->hideHint();
    // The board is shown first, so an area command always acts on the board on screen and its
    // selection.
    showBoard(board);
    if (board == BoardKind::Photos)
        m_photoBoard->runCommand(command);
    else
        audioBoard(board)->runCommand(command);
    // "图标" and "列表" show the selection of the other view.
    updateSidePreview();
}

void MainWindow::showBoard(BoardKind board)
{
    // Read before any visibility changes, because shownBoard() looks at which area is currently
    // visible.
    const bool switching = shownBoard() != board;
    for (BoardArea* area : m_areas)
        area->setVisible(area->kind() == board);
    for (int i = 0; i < 3; ++i)
        m_bottomButtons[i]->setChecked(i == boardIndex(board));
    // Moving to the music or lyrics board forgets the selection; the board's own commands keep
    // it. Back on the photo board, the selection is the photo board's frame again.
    if (switching && board != BoardKind::Photos) {
        m_view.selectedId = kw::none;
        audioBoard(board)->rebuild();
    } else if (switching) {
        m_photoBoard->reclaimSelection();
    }
    updateSidePreview();
}

// Returns the kind of the first visible area, and Photos while none is visible, as before the
// first showBoard.
BoardKind MainWindow::shownBoard() const
{
    for (BoardArea* area : m_areas)
        if (!area->isHidden())
            return area->kind();
    return BoardKind::Photos;
}

void MainWindow::applyLayout(const QString& layout)
{
    // Falls back to the primary screen while the window is not yet on one.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The keyword is kept so a double click on the title bar knows which layout to toggle from.
    m_view.layout = layout;
    setGeometry(mainWindowGeometry(layout, screen->geometry()));
    // Setting an unchanged size sends no resize event, so the pieces are laid out here as well.
    layOutPieces();
}

// Each button list is indexed by the matching rectangle list. titleButtons() may hold at most four
// entries and historyButtons() at most three, the counts layoutMainPieces builds.
void MainWindow::layOutPieces()
{
    const MainPieces pieces = layoutMainPieces(size(), int(m_columnButtons.size()), int(m_bottomButtons.size()));
    for (int i = 0; i < m_columnButtons.size(); ++i)
        m_columnButtons[i]->setGeometry(pieces.commands[i]);
    for (int i = 0; i < m_bottomButtons.size(); ++i)
        m_bottomButtons[i]->setGeometry(pieces.bottomButtons[i]);
    for (int i = 0; i < m_titleButtons.size(); ++i)
        m_titleButtons[i]->setGeometry(pieces.titleButtons[i]);
    for (int i = 0; i < m_historyButtons.size(); ++i)
        m_historyButtons[i]->setGeometry(pieces.historyButtons[i]);
    m_albumButton->setGeometry(pieces.albumButton);
    for (BoardArea* area : m_areas)
        area->setGeometry(pieces.contentArea);
    m_sidePanel->setGeometry(pieces.sidePanel);
    m_title->adjustSize();
    // The title is centred vertically in the 48-pixel bar, right of the icon.
    m_title->move(48, (titleBarHeight - m_title->height()) / 2);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window system without a manager that keeps the least size can still make the window
    // smaller; it takes its least size back, so nothing is cut.
    if (const QSize least = size().expandedTo(minimumSize()); least != size()) {
        resize(least);
        return;
    }
    layOutPieces();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pieces are recomputed from the current size instead of being stored, so the chrome
    // always lines up with the buttons placed for that size.
    const MainPieces pieces = layoutMainPieces(size(), int(m_columnButtons.size()), int(m_bottomButtons.size()));
    p.fillRect(rect(), theme::windowBackground);
    paintMainTitleBar(p, pieces.titleBar);
    paintStatusStrip(p, pieces.statusStrip);
    // The command column sits on its own darker band from the title bar to the status strip.
    p.fillRect(QRect(0, titleBarHeight, 3 + commandWidth + 1, height() - titleBarHeight - pieces.statusStrip.height()),
               theme::chromeDark.lighter(110));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press in the 48-pixel title bar that no child button takes moves the window.
    if (event->button() == Qt::LeftButton && event->position().y() < titleBarHeight) {
        startWindowDrag(this);
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < titleBarHeight) {
        // Toggles between the start and full-screen layouts; from the restored layout a double
        // click goes to start.
        applyLayout(m_view.layout == layoutKeyword::start ? layoutKeyword::fullScreen : layoutKeyword::start);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void MainWindow::requestExit()
{
    m_hint->hideHint();
    // With unsaved changes the question about them is the confirmation: 取消 keeps the program.
    const bool leaving = m_document.isModified()
                             ? m_albumFiles->settleUnsavedChanges()
                             : m_dialogs.confirm(this, QStringLiteral("退出本软件"), QStringLiteral("确定要退出本软件吗？"),
                                                 QStringLiteral("确定"));
    // Leaving goes through the timer rather than straight to the cleanup, so the cleanup runs
    // after this call has returned.
    if (leaving)
        m_exitTimer.start();
}

void MainWindow::showAlbumMenu()
{
    m_hint->hideHint();
    QMenu menu(this);
    for (const CommandEntry& entry : albumMenu()) {
        QAction* action = menu.addAction(entry.caption, this, [this, command = entry.command] { runCommand(command); });
        action->setObjectName(entry.objectName);
        // The hint doubles as the shortcut text shown beside each entry.
        action->setShortcut(QKeySequence(entry.hint));
    }
    menu.addSeparator();
    QMenu* recent = menu.addMenu(QStringLiteral("最近打开的相册"));
    recent->setObjectName(QStringLiteral("Menu_zuijin"));
    const QStringList albums = m_albumFiles->recentAlbums();
    recent->setEnabled(!albums.isEmpty());
    for (int i = 0; i < albums.size(); ++i) {
        const QString& path = albums[i];
        // Recent albums are numbered from 1 and show the file name without its last suffix; the
        // full native path becomes the tooltip.
        QAction* action = recent->addAction(QStringLiteral("%1  %2").arg(i + 1).arg(QFileInfo(path).completeBaseName()),
                                            this, [this, path] { m_albumFiles->openRecent(path); });
        action->setToolTip(QDir::toNativeSeparators(path));
    }
    recent->setToolTipsVisible(true);
    // The menu opens at the album button's bottom-left corner.
    menu.exec(m_albumButton->mapToGlobal(QPoint(0, m_albumButton->height())));
}

QString MainWindow::titleText() const
{
    return QStringLiteral("相册工坊 - ") + m_albumFiles->title();
}

void MainWindow::updateTitle()
{
    m_title->setText(titleText());
    m_title->adjustSize();
}

void MainWindow::onExitTick()
{
    // The help scroll stops before the workspace cleanup. What happens after exitFinished is left
    // to whoever receives it.
    m_statusTimer.stop();
    cleanWorkspaceAtExit(m_workspace);
    Q_EMIT exitFinished();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close from the window system ends the program at once; the next start cleans the data tree.
    event->accept();
    // Leaves the event loop with code 0, without the unsaved-changes question or the cleanup done
    // in onExitTick.
    QCoreApplication::exit(0);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Delete removes the selected item of the board on screen, as its "删除" does.
    if (event->key() == Qt::Key_Delete) {
        // Delete goes to the board on screen, photos to the photo controller and the other boards
        // to their audio controller.
        if (shownBoard() == BoardKind::Photos)
            m_photoBoard->runCommand(AreaCommand::Delete);
        else
            audioBoard(shownBoard())->runCommand(AreaCommand::Delete);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted; non-local URLs are dropped only when the files are
    // sorted on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    event->acceptProposedAction();
    // Let the drag finish in the file manager before the import window opens.
    QTimer::singleShot(0, this, [this, files] { addFiles(files); });
}

void MainWindow::addFiles(const QStringList& files)
{
    // An album file or package is opened as 打开相册 opens it; the other files are added to it.
    const auto albumFile = std::find_if(files.begin(), files.end(), opensAsAlbum);
    // Dropping a.xcalbum, b.xcalbum and c.jpg opens a, leaves out b and adds c to the opened
    // album. If the unsaved-changes question is cancelled, nothing from the drop is used.
    if (albumFile != files.end()) {
        if (!m_albumFiles->settleUnsavedChanges())
            return;
        m_albumFiles->open(*albumFile);
        // One album at a time: further album files are left out.
        QStringList rest;
        for (const QString& file : files)
            if (!opensAsAlbum(file))
                rest.append(file);
        // The second pass holds no album file, so the recursion ends there.
        addFiles(rest);
        return;
    }
    // Photos, songs and lyrics each go to their own board, as if picked in its open dialog.
    QStringList photos, songs, lyrics, scripts;
    for (const QString& file : files) {
        // Paths are made absolute before they go to the boards.
        const QString path = QFileInfo(file).absoluteFilePath();
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (isPhotoFile(file))
            photos.append(path);
        else if (suffix == QStringLiteral("mp3"))
            songs.append(path);
        else if (suffix == QStringLiteral("lrc"))
            lyrics.append(path);
        else if (suffix == QStringLiteral("ksc"))
            scripts.append(path);
    }
    if (photos.isEmpty() && songs.isEmpty() && lyrics.isEmpty() && scripts.isEmpty()) {
        // A drop that leaves nothing, such as only album files already handled, ends silently
        // without the notice.
        if (!files.isEmpty())
            m_dialogs.message(this, QStringLiteral("没有可以添加的文件：支持JPG相片、MP3音乐、LRC歌词、KSC卡拉OK歌词、XCALBUM相册文件和XCPACK相册包。"));
        return;
    }
    if (!songs.isEmpty())
        m_musicBoard->addFiles(songs);
    if (!lyrics.isEmpty())
        m_lyricsBoard->addFiles(lyrics);
    if (!scripts.isEmpty()) {
        // As the karaoke manager's import takes them: the scripts are read when they are shown.
        const ImportReport imported = m_document.change(
            QStringLiteral("导入卡拉OK歌词"), [&](AlbumModel& album) { return importKaraokeScripts(album, scripts); });
        if (const QString notice = imported.notice(); !notice.isEmpty())
            m_dialogs.message(this, notice);
    }
    // Photos come last, with their board shown before the import window opens.
    if (!photos.isEmpty()) {
        showBoard(BoardKind::Photos);
        m_photoWorkflow->addPhotos(photos);
    }
}

void MainWindow::openTemplatePage()
{
    const QString page = m_workspace.path(QStringLiteral("smxcwjj/web/index.html"));
    // The page is looked up inside the workspace; a missing file or a failed open both give the
    // same notice with the path.
    if (!QFileInfo::exists(page) || !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        m_dialogs.message(this, QStringLiteral("无法打开模板页面：") + QDir::toNativeSeparators(page));
}

void MainWindow::onStatusTick()
{
    m_sidePanel->scrollHelp();
}

void MainWindow::stepThroughHistory(bool back)
{
    QUndoStack& steps = m_document.undoStack();
    if (back ? !steps.canUndo() : !steps.canRedo())
        return;
    // Cleared before the step; onAlbumChanged fills it as the step's changes are reported, so
    // afterwards it holds only what this step touched.
    m_lastChangedParts = {};
    back ? steps.undo() : steps.redo();
    // When several parts changed, photos come before music and music before lyrics.
    if (m_lastChangedParts.testFlag(AlbumPart::Photos))
        showBoard(BoardKind::Photos);
    else if (m_lastChangedParts.testFlag(AlbumPart::Music))
        showBoard(BoardKind::Music);
    else if (m_lastChangedParts.testFlag(AlbumPart::Lyrics))
        showBoard(BoardKind::Lyrics);
}

void MainWindow::updateHistoryButtons()
{
    const QUndoStack& steps = m_document.undoStack();
    HintButton* undo = commandButton(Command::Undo);
    HintButton* redo = commandButton(Command::Redo);
    // The undo and redo buttons come from m_commands, filled while the history buttons were built
    // in the constructor.
    undo->setEnabled(steps.canUndo());
    undo->setHint(steps.canUndo() ? QStringLiteral("撤销：") + steps.undoText() : QStringLiteral("没有可以撤销的操作"));
    redo->setEnabled(steps.canRedo());
    redo->setHint(steps.canRedo() ? QStringLiteral("重做：") + steps.redoText() : QStringLiteral("没有可以重做的操作"));
}

void MainWindow::onAlbumChanged(AlbumParts parts)
{
    // Changed parts build up here until stepThroughHistory clears them.
    m_lastChangedParts |= parts;
    m_sidePanel->refresh(m_document.album());
    // A changed row may be the one the preview shows.
    if (parts & (AlbumPart::Photos | AlbumPart::Music | AlbumPart::Lyrics))
        updateSidePreview();
}

void MainWindow::updateSidePreview()
{
    const BoardKind board = shownBoard();
    // The row comes from the board on screen, so the preview always follows the visible selection.
    const qsizetype row = board == BoardKind::Photos ? m_photoBoard->selectedRow() : audioBoard(board)->selectedRow();
    const SidePreview preview =
        sidePreviewOf(m_document.album(), m_workspace, board, row, m_sidePanel->previewBox(), m_sidePanel->devicePixelRatioF());
    // Records whether a preview is showing.
    m_view.previewShown = !preview.isEmpty();
    m_sidePanel->showPreview(preview);
}

}  // namespace xc::ui
