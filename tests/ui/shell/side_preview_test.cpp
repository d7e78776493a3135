#include "ui/shell/side_preview.h"

#include "audio/board_thumbnails.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "photos/random_source.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/audio/audio_board_controller.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/photos/photo_board_controller.h"
#include "ui/shell/main_layout.h"
#include "ui/shell/main_window.h"
#include "ui/shell/side_panel.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Five photos in distinct colours, and two songs and two lyrics files named s185 and s599, on a
// main window on screen.
struct AlbumOnScreen {
    AlbumOnScreen() : window(document, album.tree.workspace(), dialogs, *random)
    {
        document.startFrom(album.model);
        window.applyLayout(layoutKeyword::start);
        window.resize(1366, 768);
        window.show();
        window.photoBoard()->rebuild();
        QStringList files;
        for (const char* name : {"s185", "s599"}) {
            for (const char* extension : {"mp3", "lrc"}) {
                const QString copy = album.photoDir.filePath(QStringLiteral("%1.%2").arg(QLatin1String(name), QLatin1String(extension)));
                QFile::copy(test::builtPath(QStringLiteral("yinyuegeci/甜蜜蜜.") + QLatin1String(extension)), copy);
                files << copy;
            }
        }
        window.addFiles(files);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();
        EXPECT_EQ(document.album().music.count(), 2);
        EXPECT_EQ(document.album().lyrics.count(), 2);
        dialogs.confirmAnswer = true;
        show(BoardKind::Photos);
    }

    TileBoard* tiles(BoardKind kind) const
    {
        return kind == BoardKind::Photos ? window.photoBoard()->board() : window.audioBoard(kind)->board();
    }
    QTreeWidget* list(BoardKind kind) const { return window.boardArea(kind)->listView(); }
    void show(BoardKind kind) { window.runCommand(kind == BoardKind::Photos ? Command::ShowPhotos : kind == BoardKind::Music ? Command::ShowMusic : Command::ShowLyrics); }

    void click(BoardKind kind, int tile) const
    {
        TileBoard* board = tiles(kind);
        QTest::mouseMove(board, board->tileRect(tile).center());
        QTest::mouseClick(board, Qt::LeftButton, {}, board->tileRect(tile).center());
    }
    void drag(BoardKind kind, int from, int onto) const
    {
        TileBoard* board = tiles(kind);
        const QPoint press = board->tileRect(from).center();
        const QPoint release = board->tileRect(onto).center() + QPoint(10, 10);
        QTest::mouseMove(board, press);
        QTest::mousePress(board, Qt::LeftButton, {}, press);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(board, press + (release - press) * step / 4);
        QTest::mouseRelease(board, Qt::LeftButton, {}, release);
    }

    QImage panelPicture() const
    {
        return window.sidePanel()->findChild<QLabel*>(QStringLiteral("Image_chakanxiangpian"))->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The tile picture of the music or lyrics file `name`, as the board draws it.
    static QImage tileOf(BoardKind kind, const QString& name)
    {
        return drawBoardTile(kind == BoardKind::Music ? AudioBoard::Music : AudioBoard::Lyrics, name).convertToFormat(QImage::Format_RGB32);
    }
    QString nameAt(BoardKind kind, int row) const
    {
        return kind == BoardKind::Music ? document.album().music[row].name : document.album().lyrics[row].name;
    }
    // The side panel shows the photo of `tint`, or the tile of the audio file `name`.
    bool panelShowsPhoto(QColor tint) const
    {
        const QImage shown = panelPicture();
        return !shown.isNull() && test::sameColour(shown.pixelColor(shown.rect().center()), tint);
    }
    bool panelShows(BoardKind kind, const QString& name) const { return panelPicture() == tileOf(kind, name); }
    bool panelIsEmpty() const { return panelPicture().isNull() && !window.viewState().previewShown; }

    test::FiveLandscapeAlbum album;
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    std::unique_ptr<RandomSource> random = seededRandomSource(1);
    MainWindow window;
};

std::string boardName(BoardKind kind) { return kind == BoardKind::Music ? "music" : "lyrics"; }

// Dragging s185 onto s599 swaps them; the selection goes with s185, and a click on the first tile
// (s599 now) shows s599, though its picture file took the name s185's had.
TEST(SidePreview, FollowsADraggedFileAndTheNextClick)
{
    for (const BoardKind kind : {BoardKind::Music, BoardKind::Lyrics}) {
        SCOPED_TRACE(boardName(kind));
        AlbumOnScreen screen;
        screen.show(kind);
        screen.click(kind, 0);
        EXPECT_TRUE(screen.panelShows(kind, QStringLiteral("s185")));

        screen.drag(kind, 0, 1);
        ASSERT_EQ(screen.nameAt(kind, 0), QStringLiteral("s599"));
        EXPECT_EQ(screen.tiles(kind)->selectedIndex(), 1);
        EXPECT_TRUE(screen.panelShows(kind, QStringLiteral("s185")));

        screen.click(kind, 0);
        EXPECT_TRUE(screen.panelShows(kind, QStringLiteral("s599")));
    }
}

// Deleting the selected file leaves nothing selected in the tiles and nothing in the panel; in
// the list the panel shows the row the list selects then, never the deleted file.
TEST(SidePreview, NeverKeepsADeletedFile)
{
    for (const BoardKind kind : {BoardKind::Music, BoardKind::Lyrics}) {
        for (const bool inList : {false, true}) {
            SCOPED_TRACE(boardName(kind) + (inList ? " list" : " tiles"));
            AlbumOnScreen screen;
            screen.show(kind);
            if (inList) {
                screen.window.boardArea(kind)->commandTriggered(AreaCommand::List);
                screen.list(kind)->setCurrentItem(screen.list(kind)->topLevelItem(0));
            } else {
                screen.click(kind, 0);
            }
            ASSERT_TRUE(screen.panelShows(kind, QStringLiteral("s185")));
            screen.window.boardArea(kind)->commandTriggered(AreaCommand::Delete);
            ASSERT_EQ(screen.nameAt(kind, 0), QStringLiteral("s599"));
            if (screen.window.audioBoard(kind)->selectedRow() < 0)
                EXPECT_TRUE(screen.panelIsEmpty());
            else
                EXPECT_TRUE(screen.panelShows(kind, QStringLiteral("s599")));
            EXPECT_FALSE(screen.panelShows(kind, QStringLiteral("s185")));
        }
    }
}

// The panel shows the board on screen only: a hidden lyrics list that selects its row again when
// the tables change does not reach it, and a board shown anew shows its own selection.
TEST(SidePreview, ShowsTheSelectionOfTheBoardOnScreenOnly)
{
    AlbumOnScreen screen;
    screen.click(BoardKind::Photos, 2);
    EXPECT_TRUE(screen.panelShowsPhoto(screen.album.tints[2]));

    screen.show(BoardKind::Lyrics);
    EXPECT_TRUE(screen.panelIsEmpty());
    screen.window.boardArea(BoardKind::Lyrics)->commandTriggered(AreaCommand::List);
    screen.list(BoardKind::Lyrics)->setCurrentItem(screen.list(BoardKind::Lyrics)->topLevelItem(0));
    EXPECT_TRUE(screen.panelShows(BoardKind::Lyrics, QStringLiteral("s185")));

    screen.show(BoardKind::Music);
    EXPECT_TRUE(screen.panelIsEmpty());
    screen.window.boardArea(BoardKind::Music)->commandTriggered(AreaCommand::List);
    screen.list(BoardKind::Music)->setCurrentItem(screen.list(BoardKind::Music)->topLevelItem(1));
    EXPECT_TRUE(screen.panelShows(BoardKind::Music, QStringLiteral("s599")));
    // Unbinding changes both tables: both boards are built again.
    screen.window.boardArea(BoardKind::Music)->commandTriggered(AreaCommand::Unbind);
    ASSERT_EQ(screen.document.album().music[1].lyricsKey, kw::none);
    EXPECT_TRUE(screen.panelShows(BoardKind::Music, QStringLiteral("s599")));

    // Back on the photo board, its own selection frame.
    screen.show(BoardKind::Photos);
    EXPECT_EQ(screen.tiles(BoardKind::Photos)->selectedIndex(), 2);
    EXPECT_TRUE(screen.panelShowsPhoto(screen.album.tints[2]));
}

// A dropped photo takes the selection to its new place, and the panel shows it; a click then
// shows the photo clicked.
TEST(SidePreview, FollowsADraggedPhoto)
{
    AlbumOnScreen screen;
    const QList<QColor>& tints = screen.album.tints;
    screen.drag(BoardKind::Photos, 0, 1);
    ASSERT_EQ(screen.document.album().photos[1].path, screen.album.paths[0]);
    EXPECT_EQ(screen.tiles(BoardKind::Photos)->selectedIndex(), 1);
    EXPECT_TRUE(screen.panelShowsPhoto(tints[0]));
    screen.click(BoardKind::Photos, 0);
    EXPECT_TRUE(screen.panelShowsPhoto(tints[1]));

    screen.click(BoardKind::Photos, 3);  // L4, alone in its template
    EXPECT_TRUE(screen.panelShowsPhoto(tints[3]));
    screen.window.boardArea(BoardKind::Photos)->commandTriggered(AreaCommand::Delete);
    ASSERT_EQ(screen.document.album().photos.count(), 4);
    EXPECT_TRUE(screen.panelIsEmpty());
}

}  // namespace
}  // namespace xc::ui
