/*
 * Drives a full MainWindow on an AlbumDocument to check its undo history. Opening and leaving
 * windows adds no step, and each editing command adds exactly one, named step. Undo and redo then
 * bring back both the album tables and what the three boards show. AlbumInWindows builds a fresh
 * album on screen for every case. Through followWorkingFiles, working files follow undo and redo,
 * and any failure lands in the dialog messages. test::answeringModal runs a trigger, hands the
 * modal window that opens to an answer, and returns whether one opened.
 */
#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "core/progress.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "photos/working_files.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/modal_answer.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/audio/audio_board_controller.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/photos/photo_board_controller.h"
#include "ui/effects/text_effect_editor.h"
#include "ui/shell/main_window.h"
#include "ui/widgets/hint_button.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QUndoView>

#include <gtest/gtest.h>

#include <functional>

namespace xc::ui {
namespace {

// Four sample photos, a song with its lyrics and a karaoke script, in a main window on screen
// whose windows are the real ones, answered as a user would; undo and redo bring the working
// files along, as at start-up.
struct AlbumInWindows {
    // window is declared after random, document, dialogs and tree, so all of them exist when
    // MainWindow takes them.
    AlbumInWindows() : window(document, tree.workspace(), dialogs, *random)
    {
        const Workspace& workspace = tree.workspace();
        AlbumModel album;
        startUp(album, workspace);
        QStringList photos;
        const QDir samples(test::builtPath(QStringLiteral("smxcwjj/samples")));
        // The first four JPEGs of the listing are used; the EXPECT below needs every one of them
        // to be added.
        for (const QString& name : samples.entryList({QStringLiteral("*.jpg")}, QDir::Files).mid(0, 4))
            photos << samples.filePath(name);
        EXPECT_EQ(importPhotos(album, workspace, photos, noProgress(), *random).added, 4);
        EXPECT_TRUE(importMusic(album, workspace, {sample("mp3")}).status().ok());
        EXPECT_TRUE(importLyrics(album, workspace, {sample("lrc")}).status().ok());
        EXPECT_TRUE(importKaraokeScripts(album, {sample("ksc")}).status().ok());
        document.startFrom(album);
        // Working-file failures are turned into messages, so each test that requires an empty
        // message list also catches those failures.
        followWorkingFiles(document, workspace, [this](const Status& failed) { dialogs.messages << failed.error(); });
        // Any confirmation a command asks for is answered yes, so commands such as deletions go
        // through instead of stopping.
        dialogs.confirmAnswer = true;
        // A fixed size gives the boards a known layout, so the tile rectangles used for clicks are
        // laid out.
        window.resize(1366, 768);
        window.show();
    }
    QString sample(const char* extension) const
    {
        return tree.path(QStringLiteral("yinyuegeci/甜蜜蜜.") + QLatin1String(extension));
    }
    // The board is shown first, and then the row id is written straight into the view state, so
    // the next area command acts on that row.
    void select(BoardKind board, const QString& row)
    {
        window.showBoard(board);
        window.viewState().selectedId = row;
    }
    // Sends the command as the board's area would, without going through its buttons.
    void area(BoardKind board, AreaCommand command) { window.boardArea(board)->commandTriggered(command); }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    test::RecordingDialogs dialogs;
    std::unique_ptr<RandomSource> random = seededRandomSource(2);
    AlbumDocument document;
    MainWindow window;
};

struct Look {
    const char* what;
    // It must match what answeringModal reports: a look that should open a window fails if none
    // opens, and so does one that should not.
    bool opensWindow;  // a window to leave with 取消
    std::function<void(AlbumInWindows&)> act;
};

// Looking is not changing: each window opened and left with 取消 (or closed), tiles clicked,
// boards, views and layouts switched, leave the album as it was, with nothing to undo.
TEST(AlbumDocumentWindows, LookingAroundChangesNothing)
{
    const auto command = [](Command c) { return [c](AlbumInWindows& a) { a.window.runCommand(c); }; };
    const QList<Look> looks{
        {"相片剪裁", true, [](AlbumInWindows& a) { a.select(BoardKind::Photos, "1"); a.window.runCommand(Command::PhotoCropping); }},
        {"更换模板", true, [](AlbumInWindows& a) { a.select(BoardKind::Photos, "1"); a.window.runCommand(Command::TemplateManager); }},
        {"添加歌词", true, command(Command::LyricsMaker)},
        {"画面特效", true, command(Command::PictureEffects)},
        {"片头视频", true, command(Command::IntroVideo)},
        {"相册时长", true, command(Command::AlbumLength)},
        {"其它设置", true, command(Command::OtherSettings)},
        {"卡拉OK", true, command(Command::Karaoke)},
        {"文字特效", true, command(Command::TextEffects)},
        {"DVD", true, command(Command::MakeDvd)},
        {"序列图", true, command(Command::MakeImageSequence)},
        {"预览效果", true, [](AlbumInWindows& a) { a.select(BoardKind::Photos, "0"); a.area(BoardKind::Photos, AreaCommand::Preview); }},
        {"音乐预览", true, [](AlbumInWindows& a) { a.select(BoardKind::Music, "0"); a.area(BoardKind::Music, AreaCommand::MusicPreview); }},
        {"歌词预览", true, [](AlbumInWindows& a) { a.select(BoardKind::Lyrics, "0"); a.area(BoardKind::Lyrics, AreaCommand::LyricsPreview); }},
        {"歌词设置", true, [](AlbumInWindows& a) { a.select(BoardKind::Lyrics, "0"); a.area(BoardKind::Lyrics, AreaCommand::LyricsSettings); }},
        {"tiles, views and boards", false, [](AlbumInWindows& a) {
             // On each board the first tile is clicked, and the list and tiles views are switched
             // back and forth.
             for (BoardKind board : {BoardKind::Photos, BoardKind::Music, BoardKind::Lyrics}) {
                 a.window.showBoard(board);
                 TileBoard* tiles = board == BoardKind::Photos ? a.window.photoBoard()->board() : a.window.audioBoard(board)->board();
                 QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(0).center());
                 a.area(board, AreaCommand::List);
                 a.area(board, AreaCommand::Tiles);
             }
         }},
        {"layouts", false, [](AlbumInWindows& a) {
             for (Command layout : {Command::FullScreenLayout, Command::RestoredLayout, Command::StartLayout})
                 a.window.runCommand(layout);
         }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        AlbumInWindows album;
        const AlbumModel before = album.document.album();
        // Any modal window that opens is rejected, which plays the part of 取消.
        const bool answered = test::answeringModal([](QDialog& window) { window.reject(); }, [&] { look.act(album); });
        EXPECT_EQ(answered, look.opensWindow) << album.dialogs.messages.join(' ').toStdString();
        EXPECT_FALSE(album.document.isModified());
        EXPECT_EQ(album.document.undoStack().count(), 0);
        // differingParts compares the whole model, catching changes that isModified and the undo
        // stack would not show.
        EXPECT_FALSE(differingParts(before, album.document.album()));
    }
}

struct Action {
    const char* step;  // the step's name in the undo list
    std::function<void(AlbumInWindows&)> act;
};

// What the three boards show: each tile's caption and thumbnail file, and the thumbnail's bytes,
// so a picture left from another row shows as a difference.
std::string boardsOnScreen(AlbumInWindows& album)
{
    QStringList shown;
    for (BoardKind board : {BoardKind::Photos, BoardKind::Music, BoardKind::Lyrics}) {
        album.window.showBoard(board);
        const TileBoard* tiles =
            board == BoardKind::Photos ? album.window.photoBoard()->board() : album.window.audioBoard(board)->board();
        for (const TileItem& tile : tiles->tiles()) {
            QFile thumbnail(tile.thumbnailPath);
            const QByteArray bytes = thumbnail.open(QIODevice::ReadOnly) ? thumbnail.readAll() : QByteArray();
            shown << tile.caption + QLatin1Char('|') + tile.thumbnailPath + QLatin1Char('|')
                         + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        }
        shown << QStringLiteral("--");
    }
    return shown.join(QLatin1Char('\n')).toStdString();
}

// A tool window's own step: the window opened by `command`, changed by `edit`, then left.
std::function<void(AlbumInWindows&)> inWindow(Command command, std::function<void(QDialog&)> edit)
{
    // The edit runs inside the window and is then accepted, which is what makes the step. The
    // EXPECT fails if the command opens no window.
    return [command, edit](AlbumInWindows& a) {
        EXPECT_TRUE(test::answeringModal(
            [edit](QDialog& window) {
                edit(window);
                window.accept();
            },
            [&] { a.window.runCommand(command); }));
    };
}

// Clicks every radio button with that caption, not just the first one.
void clickRadio(QDialog& window, const QString& text)
{
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->text() == text)
            button->click();
}

// Every kind of change is one step: undo brings back the tables and what the boards show (their
// thumbnails too), redo the tables and boards after the change.
TEST(AlbumDocumentWindows, EachCommandIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    const QList<Action> actions{
        {"交换第1张和第3张相片", [](AlbumInWindows& a) { Q_EMIT a.window.photoBoard()->board()->tilesDropped(0, 2); }},
        {"全删相片", [](AlbumInWindows& a) { a.area(BoardKind::Photos, AreaCommand::DeleteAll); }},
        {"添加相片", [](AlbumInWindows& a) { a.window.addFiles({test::builtPath(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"))}); }},
        {"解除绑定", [](AlbumInWindows& a) { a.select(BoardKind::Music, "0"); a.area(BoardKind::Music, AreaCommand::Unbind); }},
        {"全部解绑", [](AlbumInWindows& a) { a.window.showBoard(BoardKind::Lyrics); a.area(BoardKind::Lyrics, AreaCommand::UnbindAll); }},
        {"删除音乐", [](AlbumInWindows& a) { a.select(BoardKind::Music, "0"); a.area(BoardKind::Music, AreaCommand::Delete); }},
        {"全删歌词", [](AlbumInWindows& a) { a.window.showBoard(BoardKind::Lyrics); a.area(BoardKind::Lyrics, AreaCommand::DeleteAll); }},
        {"添加音乐", [](AlbumInWindows& a) { a.window.addFiles({a.sample("mp3")}); }},
        {"电视制式", inWindow(Command::OtherSettings, [](QDialog& w) { clickRadio(w, QStringLiteral("NTSC制式")); })},
        {"相册时长", inWindow(Command::AlbumLength, [](QDialog& w) { clickRadio(w, QStringLiteral("以音乐时间长度为准")); })},
        {"添加文字特效“新婚快乐”", inWindow(Command::TextEffects, [](QDialog& w) {
             auto* editor = qobject_cast<TextEffectEditor*>(&w);
             ASSERT_TRUE(editor);
             editor->textField()->setText(QStringLiteral("新婚快乐"));
             editor->addEffect();
         })},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.step);
        AlbumInWindows album;
        const AlbumModel before = album.document.album();
        const std::string shownBefore = boardsOnScreen(album);
        action.act(album);
        EXPECT_TRUE(album.dialogs.messages.isEmpty()) << album.dialogs.messages.join(' ').toStdString();
        // Exactly one step is required, so a command that makes two steps, or none, fails here
        // before undo is tried.
        ASSERT_EQ(album.document.undoStack().count(), 1);
        EXPECT_EQ(album.document.undoStack().undoText(), QString::fromUtf8(action.step));
        const AlbumModel after = album.document.album();
        const std::string shownAfter = boardsOnScreen(album);

        album.document.undoStack().undo();
        EXPECT_FALSE(differingParts(before, album.document.album()));
        // The boards must match too: a thumbnail left over from another row would change the hash.
        EXPECT_EQ(boardsOnScreen(album), shownBefore);
        EXPECT_FALSE(album.document.isModified());
        album.document.undoStack().redo();
        EXPECT_FALSE(differingParts(after, album.document.album()));
        EXPECT_EQ(boardsOnScreen(album), shownAfter);
    }
}

// A change of the photos leaves the music and lyrics boards as they are: their selection stays.
TEST(AlbumDocumentWindows, APhotoChangeKeepsTheMusicBoardsSelection)
{
    AlbumInWindows album;
    album.window.runCommand(Command::ShowMusic);
    TileBoard* music = album.window.audioBoard(BoardKind::Music)->board();
    QTest::mouseClick(music, Qt::LeftButton, {}, music->tileRect(0).center());
    ASSERT_EQ(album.window.audioBoard(BoardKind::Music)->selectedRow(), 0);
    // Changing the album directly through the document, without the photo board, is enough to
    // refresh it.
    album.document.change(QStringLiteral("相片剪裁"), [](AlbumModel& a) { a.photos[0].crop = QStringLiteral("0,0,100,100,0"); });
    EXPECT_EQ(music->selectedIndex(), 0);
    EXPECT_EQ(album.window.audioBoard(BoardKind::Music)->selectedRow(), 0);
}

// 撤销 and 重做 take a step back and forth, by button and by key; their hints name the step, and
// they are off when there is no step to take. 操作记录 lists the steps and goes back to any.
TEST(AlbumDocumentWindows, UndoRedoAndTheHistory)
{
    AlbumInWindows album;
    HintButton* undo = album.window.commandButton(Command::Undo);
    HintButton* redo = album.window.commandButton(Command::Redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Q_EMIT album.window.photoBoard()->board()->tilesDropped(0, 2);
    album.area(BoardKind::Photos, AreaCommand::DeleteAll);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->hint(), QStringLiteral("撤销：全删相片"));

    album.window.runCommand(Command::ShowMusic);
    // The key shortcuts belong to the main window, so it must be active before the key clicks
    // reach it.
    album.window.activateWindow();  // the keys are the window's own
    ASSERT_TRUE(QTest::qWaitForWindowActive(&album.window));
    QTest::keyClick(&album.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(album.document.album().photos.count(), 4);
    // Undo shows the photo board again, because that is the board of what came back, even though
    // the music board was showing.
    EXPECT_EQ(album.window.shownBoard(), BoardKind::Photos);  // the board of what came back
    EXPECT_EQ(album.window.photoBoard()->board()->count(), 4);
    EXPECT_EQ(redo->hint(), QStringLiteral("重做：全删相片"));
    QTest::keyClick(&album.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(album.document.album().photos.isEmpty());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(album.document.album().photos.count(), 4);
    QTest::keyClick(&album.window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(album.document.album().photos.isEmpty());

    // In the history, the first row is the album as it started: a click there undoes both steps.
    const bool answered = test::answeringModal(
        [](QDialog& window) {
            auto* history = window.findChild<QUndoView*>(QStringLiteral("ListView_caozuojilu"));
            // Three rows are the starting album plus the two steps. Choosing row 0 undoes both and
            // leaves the document unmodified.
            EXPECT_EQ(history->model()->rowCount(), 3);
            EXPECT_EQ(history->model()->index(1, 0).data().toString(), QStringLiteral("交换第1张和第3张相片"));
            history->setCurrentIndex(history->model()->index(0, 0));
            window.accept();
        },
        [&] { album.window.runCommand(Command::History); });
    EXPECT_TRUE(answered);
    EXPECT_EQ(album.document.undoStack().index(), 0);
    EXPECT_FALSE(album.document.isModified());
    EXPECT_FALSE(undo->isEnabled());
    // At index 0 there is nothing left to undo, and both steps remain to be redone.
    EXPECT_TRUE(redo->isEnabled());
}

}  // namespace
}  // namespace xc::ui
