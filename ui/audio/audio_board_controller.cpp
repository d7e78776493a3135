/*
 * Runs one audio board, music or lyrics (chosen at construction), and ties a TileBoard and an
 * optional BoardArea list to the album document. Every user edit goes through edit, which wraps
 * AlbumDocument::change and emits edited only when the undo stack moved. Any document change to
 * music or lyrics triggers rebuild, which refills the tiles and the list and emits
 * selectionChanged again. The chosen row lives in the shared ViewState as selectedId text, so it
 * is parsed and range-checked each time it is read. The list view and the context menu need
 * setArea, and commands arrive through runCommand.
 */
#include "ui/audio/audio_board_controller.h"

#include "audio/binding.h"
#include "audio/board_swap.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "audio/music_lyrics_deletion.h"
#include "core/board_views.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "ui/audio/audio_windows.h"
#include "ui/audio/song_preview_window.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/hint_window.h"
#include "ui/shell/import_window.h"
#include "ui/shell/view_state.h"
#include "ui/widgets/item_texts.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace xc::ui {

namespace {

// Music and lyrics tiles are 150 × 150 with their 130 × 115 thumbnail in the middle.
constexpr QSize audioTileSize(150, 150);

AudioWindows& defaultAudioWindows()
{
    // One static instance, made on first use and shared by every controller, is what m_windows
    // points to after construction.
    static AudioWindows windows;
    return windows;
}

QString orNone(const QString& value)
{
    // kw::none is shown to the user as "无" instead of the raw keyword.
    return value == kw::none ? QStringLiteral("无") : value;
}

}  // namespace

// Returns whatever AlbumDocument::change returns for the given operation, so callers can read a
// Status or a notice from it.
template <typename Edit>
auto AudioBoardController::edit(const QString& actionName, Edit&& operation)
{
    // The undo index is recorded before the change. The guard runs after change returns, so edited
    // is emitted only when a step was actually pushed.
    const int stepsBefore = m_document.undoStack().index();
    const auto tellWindow = qScopeGuard([&] {
        if (m_document.undoStack().index() != stepsBefore)
            Q_EMIT edited();
    });
    return m_document.change(actionName, std::forward<Edit>(operation));
}

AudioBoardController::AudioBoardController(AudioBoard board, AlbumDocument& document, ViewState& view,
                                           const Workspace& workspace, Dialogs& dialogs, QWidget* window)
    : QObject(window), m_kind(board), m_document(document), m_view(view), m_workspace(workspace), m_dialogs(dialogs),
      m_window(window), m_board(new TileBoard(window)),
      m_itemHint(new HintWindow(HintWindow::Kind::Item,
                                board == AudioBoard::Music ? QStringLiteral("音乐控件渐变提示信息") : QStringLiteral("歌词控件渐变提示信息"),
                                window)),
      m_windows(&defaultAudioWindows())
{
    m_board->setTileSize(audioTileSize);
    // The placeholder matches the board kind: a song tile for music, a lyrics tile for lyrics.
    m_board->setPlaceholder(board == AudioBoard::Music ? TilePlaceholder::Song : TilePlaceholder::Lyrics);
    // A change to either the music or the lyrics table rebuilds this board, whatever its own kind.
    connect(&m_document, &AlbumDocument::changed, this, [this](AlbumParts parts) {
        if (parts & (AlbumPart::Music | AlbumPart::Lyrics))
            rebuild();
    });
    connect(m_board, &TileBoard::tilesDropped, this, [this](int dragged, int target) {
        m_itemHint->closeNow();
        if (target < 0)
            return;  // a drop elsewhere changes nothing
        // The selection goes with the dragged row to its new place.
        m_view.selectedId = QString::number(target);
        edit(isMusic() ? QStringLiteral("交换音乐") : QStringLiteral("交换歌词"), [&](AlbumModel& album) {
            (isMusic() ? swapSongs : swapLyrics)(album, m_workspace, dragged, target);
        });
    });
    connect(m_board, &TileBoard::selectionChanged, this, [this](int index) {
        m_itemHint->closeNow();
        // A cleared selection (-1) is stored as kw::none.
        m_view.selectedId = index < 0 ? kw::none : QString::number(index);
        Q_EMIT selectionChanged();
    });
    connect(m_board, &TileBoard::hoveredTileChanged, this, [this](int index) {
        if (index < 0)
            m_itemHint->closeNow();
        else
            m_itemHint->showHint(itemHint(index));
    });
    connect(m_board, &TileBoard::tileDoubleClicked, this, [this] {
        m_itemHint->closeNow();
        runCommand(isMusic() ? AreaCommand::MusicPreview : AreaCommand::LyricsPreview);
    });
    connect(m_board, &TileBoard::contextMenuRequested, this, [this](int, const QPoint& at) {
        // Without an area there is no context menu to show.
        if (m_area)
            m_area->popUpContextMenu(at);
    });
}

void AudioBoardController::setArea(BoardArea* area)
{
    m_area = area;
    // Selection changes in the list view are passed on as this controller's selectionChanged.
    connect(area->listView(), &QTreeWidget::itemSelectionChanged, this, &AudioBoardController::selectionChanged);
    rebuild();
}

qsizetype AudioBoardController::selectedRow() const
{
    // When the list is on screen its row wins; otherwise the selection comes from the tiles.
    if (m_area && m_area->isListShown())
        return m_area->selectedListRow();
    return selectedTile();
}

qsizetype AudioBoardController::rowCount() const
{
    return isMusic() ? m_document.album().music.count() : m_document.album().lyrics.count();
}

qsizetype AudioBoardController::selectedTile() const
{
    bool ok = false;
    // Text that does not parse, such as kw::none, or an out-of-range index gives -1. For example,
    // "3" with 2 rows gives -1.
    const qsizetype index = m_view.selectedId.toLongLong(&ok);
    return ok && index >= 0 && index < rowCount() ? index : -1;
}

bool AudioBoardController::isOnScreen() const
{
    return m_area && !m_area->isHidden();
}

void AudioBoardController::rebuild()
{
    const AlbumModel& album = m_document.album();
    QList<TileItem> tiles;
    // Thumbnail files are numbered from 1, so row 0 uses tile 1.
    for (qsizetype row = 0; row < rowCount(); ++row)
        tiles.append(TileItem{boardThumbnailPath(m_workspace, album.settings, m_kind, row + 1), {}});
    m_board->setTiles(tiles);
    // The selection belongs to the board on screen; a board off screen shows none.
    if (isOnScreen())
        m_board->setSelectedIndex(int(selectedTile()));
    // Without an area, only the tiles are refreshed.
    if (!m_area)
        return;
    if (isMusic())
        m_area->setListRows(musicListColumns(), musicListView(album));
    else
        m_area->setListRows(lyricsListColumns(), lyricsListView(album));
    // Which view is shown comes from ViewState, so rebuilding restores the user's choice between
    // list and tiles.
    if (m_view.boardView == kw::boardList)
        m_area->showList();
    else
        m_area->showTiles();
    Q_EMIT selectionChanged();
}

void AudioBoardController::addFiles(const QStringList& files)
{
    const QString caption = isMusic() ? QStringLiteral("添加音乐") : QStringLiteral("添加歌词");
    QStringList chosen = files;
    // An empty list means the user is asked to pick files.
    if (chosen.isEmpty()) {
        // The dialog opens on the sample song or lyrics, so a first-time user finds something to try.
        chosen = isMusic() ? m_dialogs.openFiles(m_window, caption, QStringLiteral("添加音乐文件(MP3)|*.mp3;"),
                                                 m_workspace.path(QStringLiteral("yinyuegeci/甜蜜蜜.mp3")))
                           : m_dialogs.openFiles(m_window, caption, QStringLiteral("添加歌词文件(LRC)|*.lrc;"),
                                                 m_workspace.path(QStringLiteral("yinyuegeci/甜蜜蜜.lrc")));
    }
    // Cancelling the dialog, or picking nothing, does nothing.
    if (chosen.isEmpty())
        return;
    // The whole import runs inside the progress window as a single undo step named after the
    // caption.
    const ImportReport imported = ImportWindow::run(
        m_window,
        [&](Progress& progress) {
            return edit(caption, [&](AlbumModel& album) {
                return isMusic() ? importMusic(album, m_workspace, chosen, progress)
                                 : importLyrics(album, m_workspace, chosen, progress);
            });
        },
        caption);
    // The report's notice is shown even when some files were added.
    if (const QString notice = imported.notice(); !notice.isEmpty())
        m_dialogs.message(m_window, notice);
    // If nothing was added, the view is left as it was.
    if (imported.added == 0)
        return;
    // New files are shown as tiles, none selected.
    m_view.boardView = kw::boardIcons;
    m_view.selectedId = kw::none;
    rebuild();
}

void AudioBoardController::runCommand(AreaCommand command)
{
    m_itemHint->closeNow();
    switch (command) {
    case AreaCommand::Tiles:
    case AreaCommand::List:
        // Switching views clears the selection and rebuilds, so the new view starts with nothing
        // selected.
        m_view.boardView = command == AreaCommand::List ? kw::boardList : kw::boardIcons;
        m_view.selectedId = kw::none;
        rebuild();
        break;
    case AreaCommand::Delete:
        deleteSelected();
        break;
    case AreaCommand::DeleteAll:
        deleteAll();
        break;
    case AreaCommand::Bind:
        bind();
        break;
    case AreaCommand::Unbind:
        unbind();
        break;
    case AreaCommand::UnbindAll:
        unbindAllRows();
        break;
    case AreaCommand::AutoBind:
        bindAutomatically();
        break;
    case AreaCommand::LyricsSettings:
        editLyricStyle();
        break;
    case AreaCommand::MusicPreview:
    case AreaCommand::LyricsPreview:
        // Opens on the chosen row, which may be -1 when nothing is chosen.
        SongPreviewWindow::open(m_window, isMusic() ? SongPreviewWindow::Kind::Music : SongPreviewWindow::Kind::Lyrics, m_document.album(),
                                m_dialogs, selectedRow());
        break;
    case AreaCommand::Preview:
    case AreaCommand::Cropping:
        break;  // the photo board's
    }
}

bool AudioBoardController::confirm(const QString& caption, const QString& question, const QString& okCaption)
{
    return m_dialogs.confirm(m_window, caption, question, okCaption);
}

void AudioBoardController::deleteSelected()
{
    // An empty table gives no message.
    if (rowCount() == 0)
        return;
    const qsizetype row = selectedRow();
    if (row < 0) {
        m_dialogs.message(m_window, isMusic() ? QStringLiteral("没有选中音乐文件！") : QStringLiteral("没有选中歌词文件！"));
        return;
    }
    if (!confirm(isMusic() ? QStringLiteral("删除音乐") : QStringLiteral("删除歌词"),
                 isMusic() ? QStringLiteral("确定删除这个音乐文件吗？") : QStringLiteral("确定删除这个歌词文件吗？"),
                 QStringLiteral("确定删除")))
        return;
    // Cleared before the edit, so the rebuild the deletion triggers selects nothing.
    m_view.selectedId = kw::none;
    edit(isMusic() ? QStringLiteral("删除音乐") : QStringLiteral("删除歌词"), [&](AlbumModel& album) {
        if (isMusic())
            deleteSong(album, m_workspace, row);
        else
            deleteLyrics(album, m_workspace, row, m_timedLines);
    });
}

void AudioBoardController::deleteAll()
{
    if (rowCount() == 0)
        return;
    if (!confirm(isMusic() ? QStringLiteral("删除音乐") : QStringLiteral("删除歌词"),
                 isMusic() ? QStringLiteral("确定删除全部音乐文件吗？") : QStringLiteral("确定删除全部歌词文件吗？"),
                 QStringLiteral("确定删除")))
        return;
    m_view.selectedId = kw::none;
    // The deletion's Status is passed back through edit, and any error is shown after the step.
    const Status deleted =
        edit(isMusic() ? QStringLiteral("全删音乐") : QStringLiteral("全删歌词"), [&](AlbumModel& album) {
            return isMusic() ? deleteAllSongs(album, m_workspace) : deleteAllLyrics(album, m_workspace, m_timedLines);
        });
    if (!deleted.ok())
        m_dialogs.message(m_window, deleted.error());
}

void AudioBoardController::bind()
{
    const BindingBoard board = isMusic() ? BindingBoard::Music : BindingBoard::Lyrics;
    const qsizetype row = selectedRow();
    const AlbumModel& album = m_document.album();
    // row >= 0 tells the check whether a row is chosen; the check decides whether to go on and
    // which notice to show.
    const CommandCheck check = checkBindingCommand(BindingCommand::Bind, board, album, row >= 0);
    if (!check.proceed) {
        if (!check.notice.isEmpty())
            m_dialogs.message(m_window, check.notice);
        return;
    }
    // The binding window lists the other table.
    ListViewRows partners;
    if (isMusic()) {
        for (qsizetype i = 0; i < album.lyrics.count(); ++i)
            partners.append({QString::number(i + 1), album.lyrics[i].name, album.lyrics[i].ext});
    } else {
        for (qsizetype i = 0; i < album.music.count(); ++i)
            partners.append({QString::number(i + 1), album.music[i].name, album.music[i].ext});
    }
    const std::optional<int> picked = m_windows->pickPartner(
        m_window, partners, isMusic() ? QStringLiteral("没有选中歌词文件！") : QStringLiteral("没有选中音乐文件！"), m_dialogs);
    // No partner picked, for example on cancel, means no change.
    if (!picked)
        return;
    edit(QStringLiteral("绑定"), [&](AlbumModel& work) {
        if (isMusic())
            bindSongToLyrics(work, row, *picked);
        else
            bindLyricsToSong(work, row, *picked);
    });
}

void AudioBoardController::unbind()
{
    const qsizetype row = selectedRow();
    const CommandCheck check =
        checkBindingCommand(BindingCommand::Unbind, isMusic() ? BindingBoard::Music : BindingBoard::Lyrics,
                            m_document.album(), row >= 0);
    if (!check.proceed) {
        if (!check.notice.isEmpty())
            m_dialogs.message(m_window, check.notice);
        return;
    }
    if (!confirm(QStringLiteral("解除绑定"), QStringLiteral("确定解除绑定吗？"), QStringLiteral("确定")))
        return;
    edit(QStringLiteral("解除绑定"), [&](AlbumModel& album) {
        if (isMusic())
            unbindSong(album, row);
        else
            unbindLyrics(album, row);
    });
}

void AudioBoardController::unbindAllRows()
{
    const CommandCheck check =
        checkBindingCommand(BindingCommand::UnbindAll, isMusic() ? BindingBoard::Music : BindingBoard::Lyrics,
                            m_document.album(), true);
    // When the check fails, no notice is shown here.
    if (!check.proceed || !confirm(QStringLiteral("全部解绑"), QStringLiteral("确定全部解除绑定吗？"), QStringLiteral("确定")))
        return;
    edit(QStringLiteral("全部解绑"), [](AlbumModel& album) { unbindAll(album); });
}

void AudioBoardController::bindAutomatically()
{
    const CommandCheck check =
        checkBindingCommand(BindingCommand::Automatic, isMusic() ? BindingBoard::Music : BindingBoard::Lyrics,
                            m_document.album(), true);
    if (!check.proceed) {
        if (!check.notice.isEmpty())
            m_dialogs.message(m_window, check.notice);
        return;
    }
    if (!confirm(QStringLiteral("自动绑定"),
                 QStringLiteral("自动绑定会先解绑所有的绑定,然后按顺序重新自动绑定。确定自动绑定吗？"), QStringLiteral("确定")))
        return;
    // pairAutomatically's returned text is passed back through edit and shown when it is not
    // empty.
    const QString notice = edit(QStringLiteral("自动绑定"), [](AlbumModel& album) { return pairAutomatically(album); });
    if (!notice.isEmpty())
        m_dialogs.message(m_window, notice);
}

void AudioBoardController::editLyricStyle()
{
    if (m_document.album().lyrics.isEmpty())
        return;
    const qsizetype row = selectedRow();
    if (row < 0) {
        m_dialogs.message(m_window, QStringLiteral("没有选中歌词文件！"));
        return;
    }
    // The style window works on a copy of the row; its choice replaces the row in one step.
    LyricsRecord style = m_document.album().lyrics[row];
    // The edit happens only when the style window reports a choice.
    if (m_windows->editLyricStyle(m_window, style))
        edit(QStringLiteral("歌词设置"), [&](AlbumModel& album) { album.lyrics[row] = style; });
}

QString AudioBoardController::itemHint(qsizetype row) const
{
    // row must be a valid index; hover calls this only for index >= 0.
    if (isMusic()) {
        const MusicRecord& song = m_document.album().music[row];
        // The bound line reads "未绑定歌词" when lyricsKey is kw::none, and the lyrics name shows as
        // "无" when it is kw::none.
        return QStringLiteral("序号：%1\n名称：%2\n类型：%3\n时长：%4\n%5\n歌词：%6")
            .arg(row + 1)
            .arg(song.name, fileTypeText(song.ext), song.duration,
                 song.lyricsKey == kw::none ? QStringLiteral("未绑定歌词") : QStringLiteral("已绑定歌词"), orNone(song.lyricsName));
    }
    const LyricsRecord& lyrics = m_document.album().lyrics[row];
    return QStringLiteral("序号：%1\n名称：%2\n类型：%3\n%4\n音乐：%5")
        .arg(row + 1)
        .arg(lyrics.name, fileTypeText(lyrics.ext),
             lyrics.musicKey == kw::none ? QStringLiteral("未绑定音乐") : QStringLiteral("已绑定音乐"), orNone(lyrics.musicName));
}

}  // namespace xc::ui
