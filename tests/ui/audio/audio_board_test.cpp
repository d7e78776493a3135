/*
 * Drives the audio parts of the main window and the audio dialogs through scripted dialogs and the
 * random source from seededRandomSource(1), and checks both the album model and what the widgets
 * show. The AudioBoards fixture starts a document from a started-up model on a temporary tree
 * copied from the built data. It also routes the binding window's pick on both audio boards to a
 * scripted answer. Tests add the sample song and lyrics through the window, run board commands,
 * clicks or keys, and then read the document's album, its undo stack and the recorded messages and
 * confirmations. The stand-alone lyric style, karaoke style, karaoke manager and song preview
 * windows are checked the same way.
 */
#include "ui/audio/audio_board_controller.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "photos/random_source.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "audio/binding.h"
#include "audio/lyric_styles.h"
#include "ui/audio/audio_windows.h"
#include "audio/karaoke_style.h"
#include "audio/karaoke_timeline.h"
#include "audio/song_time_key.h"
#include "ui/audio/karaoke_manager_window.h"
#include "ui/audio/karaoke_style_window.h"
#include "ui/audio/lyric_settings_window.h"
#include "ui/audio/song_preview_window.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Picks the given row in the binding window.
class ScriptedBinding : public AudioWindows {
public:
    // pickPartner returns this answer every time it is called. It stays empty, so no row is
    // picked, until a test sets it.
    std::optional<int> pick;
    std::optional<int> pickPartner(QWidget*, const ListViewRows&, const QString&, Dialogs&) override { return pick; }
};

struct AudioBoards {
    // Members are built in declaration order, so tree, document, dialogs, binding and random exist
    // before window is constructed from them, and window must stay last. The constructor then
    // starts the document from a model filled by startUp on the tree's workspace, and hands the
    // scripted binding to both audio boards.
    AudioBoards() : window(document, tree.workspace(), dialogs, *random)
    {
        AlbumModel started;
        startUp(started, tree.workspace());
        document.startFrom(started);
        music()->setWindows(binding);
        lyrics()->setWindows(binding);
    }
    AudioBoardController* music() const { return window.audioBoard(BoardKind::Music); }
    AudioBoardController* lyrics() const { return window.audioBoard(BoardKind::Lyrics); }
    // The sample song and its lyrics share one base name in the copied yinyuegeci folder and
    // differ only by extension.
    QString sample(const char* extension) const { return tree.path(QStringLiteral("yinyuegeci/甜蜜蜜.") + QLatin1String(extension)); }
    // The row and the column must exist, because topLevelItem returns null for a row out of range.
    QString listCell(BoardKind board, int row, int column) const
    {
        return window.boardArea(board)->listView()->topLevelItem(row)->text(column);
    }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    ScriptedBinding binding;
    std::unique_ptr<RandomSource> random = seededRandomSource(1);
    MainWindow window;
};

TEST(AudioBoards, ASongAndItsLyricsArePairedShownUnboundAndBoundAgain)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    EXPECT_TRUE(boards.dialogs.messages.isEmpty()) << boards.dialogs.messages.join(' ').toStdString();
    ASSERT_EQ(boards.document.album().music.count(), 1);
    ASSERT_EQ(boards.document.album().lyrics.count(), 1);
    EXPECT_EQ(boards.music()->board()->count(), 1);
    EXPECT_EQ(boards.lyrics()->board()->count(), 1);
    EXPECT_NE(boards.document.album().music[0].lyricsKey, kw::none);  // paired by position on import
    EXPECT_EQ(boards.document.album().music[0].lyricsKey, boards.document.album().lyrics[0].musicKey);

    // Board commands act on the id held in the view state, so it is set before each command.
    boards.window.viewState().selectedId = QStringLiteral("0");
    boards.music()->runCommand(AreaCommand::Unbind);
    EXPECT_EQ(boards.dialogs.confirmations, QStringList{QStringLiteral("确定解除绑定吗？")});
    EXPECT_EQ(boards.document.undoStack().undoText(), QStringLiteral("解除绑定"));
    EXPECT_EQ(boards.document.album().music[0].lyricsKey, kw::none);
    EXPECT_EQ(boards.document.album().lyrics[0].musicKey, kw::none);
    // Column 4 of the lyrics list shows the binding state of each row.
    EXPECT_EQ(boards.listCell(BoardKind::Lyrics, 0, 4), QStringLiteral("未绑定音乐"));

    boards.window.viewState().selectedId = QStringLiteral("0");
    // The scripted window answers row 0, so binding from the lyrics side pairs the lyrics with the
    // first song again and copies that song's name.
    boards.binding.pick = 0;
    boards.lyrics()->runCommand(AreaCommand::Bind);
    EXPECT_EQ(boards.document.album().music[0].lyricsKey, boards.document.album().lyrics[0].musicKey);
    EXPECT_EQ(boards.document.album().lyrics[0].musicName, boards.document.album().music[0].name);
}

TEST(AudioBoards, DeletingASongUnbindsItsLyricsAndNeedsASelection)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    // With no selection, Delete only shows a message. With a selection but a declined
    // confirmation, the song stays.
    boards.window.viewState().selectedId = kw::none;
    boards.music()->runCommand(AreaCommand::Delete);
    EXPECT_EQ(boards.dialogs.messages, QStringList{QStringLiteral("没有选中音乐文件！")});

    boards.window.viewState().selectedId = QStringLiteral("0");
    boards.dialogs.confirmAnswer = false;
    boards.music()->runCommand(AreaCommand::Delete);
    EXPECT_EQ(boards.document.album().music.count(), 1);

    // Through the board as a person does it: switch to the music board, press the tile, "删除".
    boards.dialogs.confirmAnswer = true;
    // The window is sized and shown so that the tile rectangles have real geometry for the mouse
    // events.
    boards.window.resize(1366, 768);
    boards.window.show();
    boards.window.runCommand(Command::ShowMusic);
    TileBoard* tiles = boards.music()->board();
    QTest::mouseMove(tiles, tiles->tileRect(0).center());
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(0).center());
    // The command is emitted from the board area and acts on the tile that the click selected.
    boards.window.boardArea(BoardKind::Music)->commandTriggered(AreaCommand::Delete);
    EXPECT_EQ(boards.dialogs.confirmations.last(), QStringLiteral("确定删除这个音乐文件吗？"));
    EXPECT_TRUE(boards.document.album().music.isEmpty());
    EXPECT_EQ(boards.music()->board()->count(), 0);
    EXPECT_EQ(boards.document.album().lyrics[0].musicKey, kw::none);
}

TEST(AudioBoards, TheDeleteKeyDeletesTheSelectedLyricsOrSong)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    boards.window.resize(1366, 768);
    boards.window.show();
    // Lyrics come first and music second, which is the order the recorded confirmations are
    // checked in below. The click selects the tile, and the Delete key then goes to the same
    // board.
    for (const auto& [kind, show] : {std::pair{BoardKind::Lyrics, Command::ShowLyrics}, std::pair{BoardKind::Music, Command::ShowMusic}}) {
        boards.window.runCommand(show);
        TileBoard* tiles = boards.window.audioBoard(kind)->board();
        QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(0).center());
        QTest::keyClick(tiles, Qt::Key_Delete);
        EXPECT_EQ(tiles->count(), 0);
    }
    EXPECT_EQ(boards.dialogs.confirmations,
              (QStringList{QStringLiteral("确定删除这个歌词文件吗？"), QStringLiteral("确定删除这个音乐文件吗？")}));
    EXPECT_TRUE(boards.document.album().music.isEmpty());
    EXPECT_TRUE(boards.document.album().lyrics.isEmpty());
}

TEST(AudioBoards, AnUnreadableSongIsNamedAndNothingIsAdded)
{
    AudioBoards boards;
    // The path does not exist in the copied tree. One message naming the file is expected, and no
    // song may be added.
    boards.window.addFiles({boards.tree.path(QStringLiteral("yinyuegeci/missing.mp3"))});
    ASSERT_EQ(boards.dialogs.messages.size(), 1);
    EXPECT_TRUE(boards.dialogs.messages[0].contains(QStringLiteral("missing.mp3"))) << boards.dialogs.messages[0].toStdString();
    EXPECT_TRUE(boards.document.album().music.isEmpty());
}

TEST(LyricSettings, ChoicesMoveTheSampleAndAreKeptOnlyWithOk)
{
    LyricsRecord row;
    applyDefaultLyricStyle(row);
    LyricSettingsWindow window(row);
    // The sample's geometry with the default style is kept, so the larger font size can be
    // compared with it later.
    const QRect centred = window.sample().geometry;
    int checked = 0;
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        checked += button->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 2);  // "居中" and "下面", one in each row
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->text() == QStringLiteral("右边") || button->text() == QStringLiteral("上面"))
            button->click();
    // Every combo box that offers "20" is set to it, which is how the font size is chosen without
    // knowing which box holds it.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        if (box->findText(QStringLiteral("20")) >= 0)
            box->setCurrentText(QStringLiteral("20"));
    EXPECT_EQ(window.style().hAlign, kw::alignRight);
    EXPECT_EQ(window.style().vAlign, kw::alignTop);
    EXPECT_EQ(window.style().fontSize, QStringLiteral("20"));
    // Right and top alignment must put the sample 10 pixels below the top and end it 10 pixels
    // short of 513.
    EXPECT_EQ(window.sample().geometry.top(), 10);
    EXPECT_EQ(window.sample().geometry.left() + window.sample().geometry.width(), 513 - 10);
    EXPECT_GT(window.sample().geometry.height(), centred.height());  // a bigger size, a taller line
    EXPECT_EQ(row.hAlign, kw::alignCentre);  // the row itself waits for "确定"
}

TEST(KaraokeManager, ImportsPreviewsInTimeAndDeletes)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3")});
    KaraokeManagerWindow manager(boards.document, boards.tree.workspace(), boards.dialogs);
    // deleteAll with no script imported only shows a message.
    manager.deleteAll();
    EXPECT_EQ(boards.dialogs.messages.last(), QStringLiteral("没有导入卡拉OK歌词文件！"));
    EXPECT_EQ(boards.document.undoStack().count(), 1);  // adding the song; nothing to delete is no step
    boards.dialogs.files = {boards.sample("ksc")};
    // The file to import comes from the scripted dialogs. The import must add one karaoke row and
    // one undo step with its own text.
    manager.importScripts();
    ASSERT_EQ(boards.document.album().karaoke.count(), 1);
    EXPECT_EQ(boards.document.undoStack().count(), 2);
    EXPECT_EQ(boards.document.undoStack().undoText(), QStringLiteral("导入卡拉OK歌词"));
    ASSERT_EQ(manager.scriptList()->topLevelItemCount(), 1);
    EXPECT_EQ(manager.scriptList()->topLevelItem(0)->text(6), QStringLiteral("使用"));  // bold by default

    manager.play();
    EXPECT_EQ(boards.dialogs.messages.last(), QStringLiteral("没有导入卡拉OK歌词文件！"));  // none chosen yet
    // Preview needs a chosen script. showAt is then stepped every 40 ms from 0, as a 25-per-second
    // tick would step it, rather than jumping straight to 7000.
    manager.chooseScript(0);
    // The first line (00:05–00:10) appears a second early and is half sung by 00:07.
    for (qint64 ms = 0; ms <= 7000; ms += 40)
        manager.showAt(ms);
    EXPECT_EQ(manager.currentTime(), QStringLiteral("00:07"));
    const KaraokeDisplay& display = manager.timeline().display();
    EXPECT_TRUE(display.lineA.visible);
    EXPECT_EQ(display.lineA.text.trimmed(), QStringLiteral("晚风轻轻吹过河岸"));
    EXPECT_GT(display.highlightA.geometry.width(), 0);
    EXPECT_LT(display.highlightA.geometry.width(), display.lineA.geometry.width());
    EXPECT_EQ(boards.document.undoStack().count(), 2);  // previewing is no step

    manager.scriptList()->topLevelItem(0)->setSelected(true);
    // Deleting the selected script shows a confirmation message and pushes one more undo step,
    // named 卡拉OK设置.
    manager.deleteSelected();
    EXPECT_EQ(boards.dialogs.messages.last(), QStringLiteral("卡拉OK歌词已经删除！"));
    EXPECT_TRUE(boards.document.album().karaoke.isEmpty());
    EXPECT_EQ(boards.document.undoStack().count(), 3);
    EXPECT_EQ(boards.document.undoStack().undoText(), QStringLiteral("卡拉OK设置"));
}

// Two labels match when both are hidden, or when both are shown with the same text and geometry.
// The text and geometry of hidden labels are ignored.
bool sameLabel(const KaraokeLabel& a, const KaraokeLabel& b)
{
    return a.visible == b.visible && (!a.visible || (a.text == b.text && a.geometry == b.geometry));
}

TEST(KaraokeManager, TheHighlightIsTheAlbumsFrameForFrameEvenWithLateTicks)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3")});
    KaraokeManagerWindow manager(boards.document, boards.tree.workspace(), boards.dialogs);
    boards.dialogs.files = {boards.sample("ksc")};
    manager.importScripts();
    manager.chooseScript(0);

    // A second KaraokeTimeline on the manager's panel is advanced one frame at a time through the
    // album and serves as the reference for every compared frame.
    KaraokeTimeline album(manager.timeline().panel());
    ASSERT_TRUE(album.start(boards.document.album()).ok());
    int compared = 0;
    // Covers 12 seconds of frames.
    for (int frame = 1; frame <= 12 * albumFramesPerSecond; ++frame) {
        ASSERT_TRUE(album.advanceFrame(boards.document.album()).ok());
        // Ticks land anywhere inside a frame, and every seventh frame none comes at all.
        if (frame % 7 == 0)
            continue;
        // frame % 3 puts the tick 0, 13 or 26 ms past the frame's start. Example: frame 8 ticks at
        // 8 × 40 + 2 × 13 = 346 ms, and the shown position must snap back to 320. Frames that are
        // multiples of 7 get no tick, so the next tick must still land on its own frame.
        manager.showAt(frame * 40 + frame % 3 * 13);
        EXPECT_EQ(manager.shownPositionMs(), frame * 40);
        const KaraokeDisplay& shown = manager.timeline().display();
        const KaraokeDisplay& rendered = album.display();
        ASSERT_TRUE(sameLabel(shown.lineA, rendered.lineA) && sameLabel(shown.highlightA, rendered.highlightA) &&
                    sameLabel(shown.lineB, rendered.lineB) && sameLabel(shown.highlightB, rendered.highlightB))
            << "frame " << frame;
        // Counts the frames with a visible highlight, so the check below proves the comparison
        // covered sung lines and not only blank frames.
        compared += rendered.highlightA.visible || rendered.highlightB.visible;
    }
    EXPECT_GT(compared, 100);  // the sample's lines were sung in the frames compared
}

TEST(KaraokeStyle, TheChoicesMakeTheRowAndEachDefaultPutsItsOwnBack)
{
    KaraokeStyleRecord row;
    applyDefaultKaraokeStyle(row);
    KaraokeStyleWindow window(row);
    // Bold starts on, so one click on 粗体 turns it off. Picking 繁体 changes the script but must
    // leave the highlight colour as it was.
    EXPECT_EQ(window.style().bold, kw::flagTrue);
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->text() == QStringLiteral("繁体"))
            button->click();
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("粗体"))
            box->click();
    EXPECT_EQ(window.style().script, kw::scriptTraditional);
    EXPECT_EQ(window.style().bold, kw::flagFalse);
    EXPECT_EQ(window.style().highlightColorName, row.highlightColorName);

    // Every choice changed, then each "默认" puts its own back: the row is as imported again.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        box->setCurrentIndex(box->currentIndex() == 1 ? 2 : 1);
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        box->click();
    const auto choices = [](const KaraokeStyleRecord& r) {
        return QStringList{r.colorName, r.colorValue, r.highlightColorName, r.highlightColorValue, r.fontName, r.fontSize,
                           r.bold, r.italic, r.underline, r.script};
    };
    // Makes sure the style really differs from the row before the default buttons are pressed.
    ASSERT_NE(choices(window.style()), choices(row));
    int clicked = 0;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("默认")) {
            button->click();
            ++clicked;
        }
    // Six 默认 buttons are expected. Each must restore only its own fields, or the lists would not
    // match.
    EXPECT_EQ(clicked, 6);
    EXPECT_EQ(choices(window.style()), choices(row));
}

TEST(KaraokeStyle, TheMatchingViewIsATableOfSongsAndScripts)
{
    AlbumModel model;
    for (const char* name : {"甜蜜蜜", "月亮代表我的心"})
        model.music.append(MusicRecord{"", QString::fromUtf8(name), ".mp3", "", "", "", kw::none, kw::none});
    KaraokeStyleRecord script;
    script.name = QStringLiteral("甜蜜蜜");
    model.karaoke.append(script);
    KaraokeMatchingWindow window(karaokeMatchingRows(model));
    QTreeWidget* table = window.table();
    const QTreeWidgetItem* header = table->headerItem();
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{"序号", "音乐文件", "对应", "歌词文件"}));
    ASSERT_EQ(table->topLevelItemCount(), 2);
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << table->topLevelItem(r)->text(c);
        return cells;
    };
    // Rows are numbered from 1. The second song has no script of its name, so its last cell is
    // empty.
    EXPECT_EQ(row(0), (QStringList{"1", "甜蜜蜜", "<--->", "甜蜜蜜"}));
    EXPECT_EQ(row(1), (QStringList{"2", "月亮代表我的心", "<--->", ""}));
}

TEST(SongPreview, ShowsTheLineOfTheCurrentSecondInItsStyle)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    SongPreviewWindow preview(SongPreviewWindow::Kind::Lyrics, boards.document.album(), boards.dialogs);
    preview.play();
    // Playing before any lyrics are chosen only shows this message.
    EXPECT_EQ(boards.dialogs.messages, QStringList{QStringLiteral("没有选择歌词文件！")});
    preview.chooseLyrics(0);
    preview.chooseSong(0);
    struct Case {
        qint64 ms;
        QString time;
        QString line;
    };
    // Lines come at whole seconds and stay until the next one: 00:05 and 00:10 in the sample.
    for (const Case& c : {Case{4900, "00:04", ""}, Case{5000, "00:05", "晚风轻轻吹过河岸"}, Case{9990, "00:09", "晚风轻轻吹过河岸"},
                          Case{10400, "00:10", "星星一颗一颗点亮"}}) {
        preview.showAt(c.ms);
        // The shown time drops the milliseconds: 4900 ms reads 00:04 with no line yet, and 9990 ms
        // still reads 00:09 with the first line.
        EXPECT_EQ(preview.currentTime(), c.time);
        EXPECT_EQ(preview.line().text, c.line) << c.ms;
    }
    // The colour is white because the lyrics keep the default style.
    EXPECT_EQ(preview.line().colour, QColor(Qt::white));  // the lyrics' default style
    preview.play();
    EXPECT_TRUE(preview.isPlaying());
    preview.stop();
    EXPECT_FALSE(preview.isPlaying());
    // Stopping resets the shown time to 00:00.
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:00"));
}

TEST(SongPreview, AMusicPreviewShowsTheBoundLyricsWithoutAChoice)
{
    AudioBoards boards;
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    // Adding the pair twice gives two songs and two lyrics, and import pairs each by position.
    boards.window.addFiles({boards.sample("mp3"), boards.sample("lrc")});
    ASSERT_EQ(boards.document.album().music.count(), 2);
    // Song 2 and lyrics 2 are both unbound ("wu" on both sides is no binding).
    boards.document.change(QStringLiteral("解除绑定"), [](AlbumModel& album) { unbindSong(album, 1); });
    ASSERT_EQ(boards.document.album().lyrics[1].musicKey, kw::none);
    SongPreviewWindow preview(SongPreviewWindow::Kind::Music, boards.document.album(), boards.dialogs);
    // Song 0 is bound and shows its line at 5000 ms without a lyrics choice. Song 1 is unbound and
    // shows an empty line, and no message about a missing choice may appear.
    for (const auto& [song, line] : QList<std::pair<int, QString>>{{0, QStringLiteral("晚风轻轻吹过河岸")}, {1, QString()}}) {
        preview.chooseSong(song);
        preview.showAt(5000);
        EXPECT_EQ(preview.line().text, line) << song;
    }
    EXPECT_TRUE(boards.dialogs.messages.isEmpty()) << boards.dialogs.messages.join(' ').toStdString();
}

}  // namespace
}  // namespace xc::ui
