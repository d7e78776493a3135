/*
 * Runs the karaoke settings dialog: a script table, a song list and a black preview stage that
 * reads one KaraokeTimeline by reference. Choosing a song opens it in the AudioPlayer and resets
 * the preview; choosing a script loads that script into the timeline. Play starts the player and a
 * precise QTimer firing once per album frame. Each tick steps the timeline through every frame the
 * player has passed, so the highlight keeps up with the song even when ticks are late. Album edits
 * go through AlbumDocument::change as one named step, after which the script table is rebuilt from
 * the album. Both done() and the destructor stop the timer and close the player.
 */
#include "ui/audio/karaoke_manager_window.h"

#include "audio/binding.h"
#include "audio/karaoke_rows.h"
#include "audio/song_time_key.h"
#include "core/album_document.h"
#include "core/workspace.h"
#include "ui/audio/audio_windows.h"
#include "ui/audio/karaoke_style_window.h"
#include "ui/widgets/form_controls.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace xc::ui {

namespace {

constexpr QSize stageSize(800, 450);
// One album frame in whole milliseconds. Integer division truncates: at 25 frames per second this
// gives 40 ms, and at 30 it gives 33 rather than 33.3.
constexpr int frameMs = 1000 / albumFramesPerSecond;
// The step name of the window's edits other than importing.
const QString settingsAction = QStringLiteral("卡拉OK设置");

QStringList managerColumns()
{
    return {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("歌词颜色"), QStringLiteral("高亮颜色"), QStringLiteral("字体"),
            QStringLiteral("大小"), QStringLiteral("粗体"), QStringLiteral("斜体"), QStringLiteral("下划线"), QStringLiteral("位置"),
            QStringLiteral("字体类型")};
}

}  // namespace

// The preview stage: black, with the two karaoke lines.
class KaraokeManagerWindow::Stage : public QWidget {
public:
    // The stage holds the timeline by reference and is fixed to the same stageSize the timeline is
    // built with, so the lines the timeline lays out fit the stage exactly.
    Stage(const KaraokeTimeline& timeline, QWidget* parent) : QWidget(parent), m_timeline(timeline) { setFixedSize(stageSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintKaraokeDisplay(p, m_timeline.display());
    }

private:
    const KaraokeTimeline& m_timeline;
};

KaraokeManagerWindow::KaraokeManagerWindow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("卡拉OK设置"), parent), m_document(document), m_workspace(workspace), m_dialogs(dialogs),
      m_timeline(stageSize), m_scripts(new QTreeWidget(body())), m_songs(new QListWidget(body())),
      m_total(new QLabel(readableTime(0), body())), m_current(new QLabel(readableTime(0), body())),
      m_stage(new Stage(m_timeline, body()))
{
    setObjectName(QStringLiteral("TForm46"));
    const AlbumModel& model = document.album();
    m_scripts->setObjectName(QStringLiteral("suiListView_ksc"));
    m_scripts->setRootIsDecorated(false);
    m_scripts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_scripts->setHeaderLabels(managerColumns());
    for (const MusicRecord& song : model.music)
        m_songs->addItem(song.name);
    // Only the first entry of selectedItems() picks the script, even when several rows are
    // selected. A selection emptied by clear() during rebuildList loads nothing and leaves
    // m_script as it was.
    connect(m_scripts, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = m_scripts->selectedItems();
        if (!selected.isEmpty())
            chooseScript(m_scripts->indexOfTopLevelItem(selected.first()));
    });
    connect(m_songs, &QListWidget::currentRowChanged, this, &KaraokeManagerWindow::chooseSong);

    // Makes a button wired to a member slot with no arguments. importScripts takes a defaulted
    // list argument, so its pointer does not fit this signature, and it is connected through a
    // lambda below instead.
    const auto button = [this](const char* caption, void (KaraokeManagerWindow::*action)()) {
        QPushButton* made = dialogButton(QString::fromUtf8(caption), body());
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    QPushButton* importButton = dialogButton(QStringLiteral("导入卡拉OK歌词"), body());
    connect(importButton, &QPushButton::clicked, this, [this] { importScripts(); });
    QPushButton* style = dialogButton(QStringLiteral("设置歌词"), body());
    connect(style, &QPushButton::clicked, this, &KaraokeManagerWindow::editStyle);
    QPushButton* back = dialogButton(QStringLiteral("返     回"), body());
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* left = new QGridLayout;
    left->addWidget(new QLabel(QStringLiteral("音乐"), body()), 0, 0);
    left->addWidget(m_songs, 1, 0);
    left->addLayout(songTimesRow(body(), m_current, m_total), 2, 0);
    auto* players = new QHBoxLayout;
    QPushButton* playButton = button("播放", &KaraokeManagerWindow::play);
    playButton->setDefault(true);  // Enter plays
    for (QPushButton* player : {playButton, button("暂停", &KaraokeManagerWindow::pause), button("停止", &KaraokeManagerWindow::stop)})
        players->addWidget(player);
    left->addLayout(players, 3, 0);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(left);
    top->addWidget(m_stage);

    auto* commands = new QHBoxLayout;
    for (QPushButton* command : {importButton, style, button("删除歌词", &KaraokeManagerWindow::deleteSelected),
                                 button("全删歌词", &KaraokeManagerWindow::deleteAll),
                                 button("查看匹配", &KaraokeManagerWindow::showMatching)})
        commands->addWidget(command);
    commands->addStretch();
    commands->addWidget(back);

    bodyLayout()->addLayout(top);
    bodyLayout()->addWidget(m_scripts, 1);
    bodyLayout()->addLayout(commands);
    m_scripts->setMinimumHeight(110);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &KaraokeManagerWindow::onTick);
    // The table is filled before the initial selections below. Those selections fire chooseSong
    // and chooseScript through the connections made above, so the rows must already exist.
    rebuildList();
    // Ready to play at once: the first song with the first script, as they pair in the album.
    if (!model.music.isEmpty())
        m_songs->setCurrentRow(0);
    if (m_scripts->topLevelItemCount() > 0)
        m_scripts->topLevelItem(0)->setSelected(true);
}

KaraokeManagerWindow::~KaraokeManagerWindow()
{
    m_ticker.stop();
    m_player.close();
}

void KaraokeManagerWindow::rebuildList()
{
    m_scripts->clear();
    for (const QStringList& row : karaokeManagerRows(m_document.album()))
        m_scripts->addTopLevelItem(new QTreeWidgetItem(row));
    for (int column = 0; column < m_scripts->columnCount(); ++column)
        m_scripts->resizeColumnToContents(column);
}

void KaraokeManagerWindow::importScripts(const QStringList& files)
{
    // With no files passed, a file dialog opens at a sample path in the workspace; a cancelled
    // dialog gives an empty list and nothing changes.
    const QStringList chosen = files.isEmpty() ? m_dialogs.openFiles(this, QStringLiteral("导入卡拉OK歌词"),
                                                                     QStringLiteral("导入卡拉OK歌词文件 (KSC)|*.ksc;"),
                                                                     m_workspace.path(QStringLiteral("yinyuegeci/甜蜜蜜.ksc")))
                                               : files;
    if (chosen.isEmpty())
        return;
    // The whole import is one album step. Its report's notice is shown only when non-empty, and
    // the table is rebuilt either way.
    const ImportReport imported = m_document.change(QStringLiteral("导入卡拉OK歌词"),
                                                    [&](AlbumModel& album) { return importKaraokeScripts(album, chosen); });
    if (const QString notice = imported.notice(); !notice.isEmpty())
        m_dialogs.message(this, notice);
    rebuildList();
}

void KaraokeManagerWindow::chooseScript(int row)
{
    // Out-of-range rows, -1 included, are ignored, so m_script only ever indexes an existing
    // script. A failed load still keeps the row as chosen and shows the error.
    if (row < 0 || row >= m_document.album().karaoke.count())
        return;
    m_script = row;
    if (const Status loaded = m_timeline.loadScript(m_document.album(), row); !loaded.ok())
        m_dialogs.message(this, loaded.error());
    m_stage->update();
}

void KaraokeManagerWindow::chooseSong(int row)
{
    if (row < 0 || row >= m_document.album().music.count())
        return;
    // The ticker stops before the switch, so no tick reads the player mid-change. On an open
    // failure m_song becomes -1, and play() refuses until another song opens.
    m_ticker.stop();
    m_song = row;
    if (const Status opened = m_player.open(m_document.album().music[row].path); !opened.ok()) {
        m_dialogs.message(this, opened.error());
        m_song = -1;
        return;
    }
    m_total->setText(readableTime(m_player.lengthMs()));
    clearPreview();
}

bool KaraokeManagerWindow::checkPlayable()
{
    if (m_song < 0) {
        m_dialogs.message(this, QStringLiteral("没有选择音乐文件！"));
        return false;
    }
    if (m_script < 0) {
        m_dialogs.message(this, QStringLiteral("没有导入卡拉OK歌词文件！"));
        return false;
    }
    return true;
}

void KaraokeManagerWindow::play()
{
    if (!checkPlayable())
        return;
    m_player.play();
    m_ticker.start(frameMs);
}

void KaraokeManagerWindow::pause()
{
    if (!checkPlayable())
        return;
    m_ticker.stop();
    m_player.stop();
}

void KaraokeManagerWindow::stop()
{
    m_ticker.stop();
    if (m_song < 0)
        return;
    // Reopening the file puts the player back at its start; the returned Status is not checked
    // here. onTick also comes here when a song ends.
    m_player.open(m_document.album().music[m_song].path);  // back to the start of the song
    clearPreview();
}

void KaraokeManagerWindow::clearPreview()
{
    m_current->setText(readableTime(0));
    m_shownFrames = 0;
    // Reloading the script empties the timeline's display, so stepping starts again from frame 1.
    // Without a script, the stage just repaints.
    if (m_script >= 0)
        m_timeline.loadScript(m_document.album(), m_script);  // an empty display, ready from the start
    m_stage->update();
}

// The position is drawn first. When the player reports it has stopped, stop() halts the ticker,
// rewinds and clears the preview.
void KaraokeManagerWindow::onTick()
{
    showAt(m_player.positionMs());
    if (m_player.isStopped())
        stop();
}

void KaraokeManagerWindow::showAt(qint64 positionMs)
{
    m_current->setText(readableTime(positionMs));
    // One display step per album frame the song has passed, whatever the ticks did: a late tick
    // catches up, so the highlight stays with the song and equals the album's, frame for frame.
    const qint64 frames = positionMs / frameMs;
    if (frames == m_shownFrames)
        return;
    while (m_shownFrames < frames)
        m_timeline.advanceDisplay(songTimeKeyOfFrames(++m_shownFrames));
    m_stage->update();
}

qint64 KaraokeManagerWindow::shownPositionMs() const
{
    // Whole frames only: with 3 frames shown and 40 ms frames this returns 120, even while the
    // player is at 130.
    return m_shownFrames * frameMs;
}

QString KaraokeManagerWindow::currentTime() const
{
    return m_current->text();
}

void KaraokeManagerWindow::editStyle()
{
    // Two different messages: no scripts imported at all, or scripts present but none chosen.
    if (m_document.album().karaoke.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("没有导入卡拉OK歌词文件！"));
        return;
    }
    if (m_script < 0) {
        m_dialogs.message(this, QStringLiteral("没有选中卡拉OK歌词文件！"));
        return;
    }
    KaraokeStyleWindow window(m_document.album().karaoke[m_script], this);
    if (window.exec() != QDialog::Accepted)
        return;
    // window.style() is read while the modal window still exists, and the change is one step named
    // settingsAction.
    m_document.change(settingsAction, [&](AlbumModel& album) { album.karaoke[m_script] = window.style(); });
    const int script = m_script;
    rebuildList();
    // Selecting the row again emits itemSelectionChanged, so chooseScript reloads the timeline
    // with the edited style.
    m_scripts->topLevelItem(script)->setSelected(true);  // the preview takes the new style
}

void KaraokeManagerWindow::deleteSelected()
{
    if (m_document.album().karaoke.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("没有导入卡拉OK歌词文件！"));
        return;
    }
    // The rows come in selection order, which need not be ascending, and are passed to
    // deleteKaraokeRows as they are.
    QList<qsizetype> rows;
    for (QTreeWidgetItem* item : m_scripts->selectedItems())
        rows.append(m_scripts->indexOfTopLevelItem(item));
    if (rows.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("没有选中卡拉OK歌词文件！"));
        return;
    }
    // Preview ticking stops and m_script is cleared before the change, because row indices shift
    // or vanish. clearPreview then does not reload a script, and the notice returned by the change
    // is shown.
    m_ticker.stop();
    m_script = -1;
    const QString notice = m_document.change(settingsAction, [&](AlbumModel& album) { return deleteKaraokeRows(album, rows); });
    rebuildList();
    clearPreview();
    m_dialogs.message(this, notice);
}

void KaraokeManagerWindow::deleteAll()
{
    if (m_document.album().karaoke.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("没有导入卡拉OK歌词文件！"));
        return;
    }
    // Like deleteSelected, but every script goes in one step, so there is no selection to check.
    m_ticker.stop();
    m_script = -1;
    const QString notice = m_document.change(settingsAction, [&](AlbumModel& album) { return deleteAllKaraokeRows(album); });
    rebuildList();
    clearPreview();
    m_dialogs.message(this, notice);
}

void KaraokeManagerWindow::showMatching()
{
    // An empty list means there is nothing to pair, and no window opens.
    const ListViewRows rows = karaokeMatchingRows(m_document.album());
    if (rows.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("还没有音乐和卡拉OK歌词。"));
        return;
    }
    KaraokeMatchingWindow(rows, this).exec();
}

// Any way the dialog finishes (accept, reject or the close button) stops ticking and closes the
// player before the base class finishes the dialog.
void KaraokeManagerWindow::done(int result)
{
    m_ticker.stop();
    m_player.close();
    FramedDialog::done(result);
}

}  // namespace xc::ui
