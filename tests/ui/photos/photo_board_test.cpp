/*
 * Tests PhotoBoardController inside a shown MainWindow holding the five-photo album of the core
 * tests. Dropping one tile near another exchanges the two photos, renumbers template folders in
 * their new order, and swaps their thumbnail files. A miss changes nothing. Clicking a tile
 * selects it and updates the window's view state, and switching between tile and list forms leaves
 * the table unmodified. The hint text for a photo tile is checked on its own.
 */
#include "ui/photos/photo_board_controller.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "photos/random_source.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/boards/board_area.h"
#include "ui/boards/tile_board.h"
#include "ui/shell/main_layout.h"
#include "ui/shell/main_window.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// The five-photo album of the core tests on a shown main window.
struct BoardOnScreen {
    // The window is constructed from album, document, dialogs and random, all declared before it.
    // The album is then loaded and the layout applied, and the board is rebuilt after show, only
    // then taking its pointer.
    BoardOnScreen() : window(document, album.tree.workspace(), dialogs, *random)
    {
        document.startFrom(album.model);
        window.applyLayout(layoutKeyword::start);
        window.resize(1366, 768);  // room for several tiles a row on any test screen
        window.show();
        window.photoBoard()->rebuild();
        board = window.photoBoard()->board();
    }

    // Drags tile `from` so that it lands `offset` away from tile `onto`'s place, and lets go.
    void drag(int from, int onto, QPoint offset) const
    {
        const QPoint press = board->tileRect(from).center();
        // The release keeps the press's position inside the tile, moved to tile `onto`'s place,
        // plus `offset`.
        const QPoint release = press + (board->tileRect(onto).topLeft() - board->tileRect(from).topLeft()) + offset;
        QTest::mouseMove(board, press);
        QTest::mousePress(board, Qt::LeftButton, {}, press);
        // Four equal moves, each one quarter of the way, come before the release.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(board, press + (release - press) * step / 4);
        QTest::mouseRelease(board, Qt::LeftButton, {}, release);
    }

    test::FiveLandscapeAlbum album;
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    std::unique_ptr<RandomSource> random = seededRandomSource(1);
    MainWindow window;
    TileBoard* board = nullptr;
};

TEST(PhotoBoard, ADropUnderFiftyPixelsExchangesThePhotosAndRenumbersTheGroups)
{
    struct Case {
        QPoint offset;
        bool exchanges;
    };
    // Each axis counts on its own: (49,49), about 69 pixels away diagonally, still exchanges,
    // while 50 on either axis alone does not.
    for (const Case& c : {Case{{49, 49}, true}, Case{{50, 0}, false}, Case{{0, 50}, false}, Case{{-49, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << "," << c.offset.y());
        // A fresh window and album per case, so no earlier drop carries over.
        BoardOnScreen screen;
        const QStringList paths = test::column(screen.document.album().photos, &PhotoRecord::path);
        const QByteArray firstThumbnail = test::readFile(screen.album.thumbnail(1));
        const QByteArray secondThumbnail = test::readFile(screen.album.thumbnail(2));

        screen.drag(0, 1, c.offset);  // L1 (group 1) onto L2 (group 2, slot 1)

        const PhotoTable& photos = screen.document.album().photos;
        if (c.exchanges) {
            EXPECT_EQ(test::column(photos, &PhotoRecord::path),
                      (QStringList{paths[1], paths[0], paths[2], paths[3], paths[4]}));
            // L2's group comes first now, so it takes number 1; the thumbnails follow their photos.
            EXPECT_EQ(test::column(photos, &PhotoRecord::templateFolder), (QStringList{"1", "2", "1", "3", "4"}));
            EXPECT_EQ(test::readFile(screen.album.thumbnail(1)), secondThumbnail);
            EXPECT_EQ(test::readFile(screen.album.thumbnail(2)), firstThumbnail);
        } else {
            EXPECT_EQ(test::column(photos, &PhotoRecord::path), paths);
            // With no exchange, L2 and L3 keep sharing group 2.
            EXPECT_EQ(test::column(photos, &PhotoRecord::templateFolder), (QStringList{"1", "2", "2", "3", "4"}));
            EXPECT_EQ(test::readFile(screen.album.thumbnail(1)), firstThumbnail);
        }
        // Row numbers run 1 to 5 either way. The exchange reorders rows; it does not renumber them
        // out of order.
        EXPECT_EQ(test::column(photos, &PhotoRecord::seq), (QStringList{"1", "2", "3", "4", "5"}));
        // The list form shows the new order at once.
        QTreeWidget* list = screen.window.boardArea(BoardKind::Photos)->listView();
        // Column 7 of the list shows the first row's path in lower case, so the list already shows
        // the exchanged order.
        EXPECT_EQ(list->topLevelItem(0)->text(7), photos[0].path.toLower());
    }
}

TEST(PhotoBoard, PressSelectsAndListViewKeepsTheTable)
{
    BoardOnScreen screen;
    const ViewState& view = screen.window.viewState();
    const QStringList before = test::rowValues(screen.document.album().photos);
    QTest::mouseMove(screen.board, screen.board->tileRect(2).center());
    // Moving the pointer to tile 2 first lets the click act as a select.
    QTest::mouseClick(screen.board, Qt::LeftButton, {}, screen.board->tileRect(2).center());
    // Row 2 carries the id "2", and selecting it also shows the preview.
    EXPECT_EQ(view.selectedId, QStringLiteral("2"));
    EXPECT_EQ(screen.window.photoBoard()->selectedRow(), 2);
    EXPECT_TRUE(view.previewShown);

    screen.window.photoBoard()->runCommand(AreaCommand::List);
    EXPECT_EQ(view.boardView, kw::boardList);
    EXPECT_EQ(screen.window.boardArea(BoardKind::Photos)->listView()->topLevelItemCount(), 5);
    screen.window.photoBoard()->runCommand(AreaCommand::Tiles);
    EXPECT_EQ(view.boardView, kw::boardIcons);
    EXPECT_EQ(test::rowValues(screen.document.album().photos), before);
    // None of these steps mark the document modified.
    EXPECT_FALSE(screen.document.isModified());  // selecting and switching views change nothing
}

TEST(PhotoBoard, ItemHintNamesThePhoto)
{
    PhotoRecord photo;
    photo.name = QStringLiteral("海边");
    photo.ext = QStringLiteral(".jpg");
    photo.width = QStringLiteral("3000");
    photo.height = QStringLiteral("4000");
    photo.orientation = kw::portraitPhoto;
    // The extension shows upper case without its dot, the size shows width*height, and row index 2
    // shows as number 3.
    EXPECT_EQ(photoItemHint(photo, 2), QStringLiteral("名称：海边\n类型：JPG\n尺寸：3000*4000\n方向：竖照相片\n序号：3"));
}

}  // namespace
}  // namespace xc::ui
