/*
 * Tests TileBoard by driving it with simulated mouse events and watching its signals and counters.
 * ShownBoard writes one small coloured bitmap per tile into a temporary folder, gives the board
 * those paths, and shows it at a fixed size. Its drag helper then presses, moves and releases the
 * pointer. The tests check several behaviours: which drops are reported, where hover and selection
 * end up, how presses act after a double click, that renamed files are picked up on reload, how
 * far the scroll bar travels, and that thumbnail loads stay limited to tiles on screen.
 */
#include "ui/boards/tile_board.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// A shown board of `count` tiles whose thumbnails are small real bitmaps.
struct ShownBoard {
    // Every tile gets its own 158x120 bitmap named tp_slt_1_<i+1>.bmp, so tile 0 reads
    // tp_slt_1_1.bmp. The tile list is handed to the board only after all files are saved.
    explicit ShownBoard(int count, QSize size = QSize(614, 500))
    {
        QList<TileItem> tiles;
        for (int i = 0; i < count; ++i) {
            const QString path = folder.filePath(QStringLiteral("tp_slt_1_%1.bmp").arg(i + 1));
            QImage picture(158, 120, QImage::Format_RGB32);
            // Hues step by 37 degrees and wrap at 360, so neighbouring tiles differ in colour. For
            // example, tile 1 is 37, tile 9 is 333 and tile 10 is 370 % 360 = 10.
            picture.fill(QColor::fromHsv(i * 37 % 360, 160, 200));
            picture.save(path);
            tiles.append({path, {}});
        }
        board.resize(size);
        board.setTiles(tiles);
        board.show();
    }

    // The pointer first moves onto tile `from` so the board sees it there before the press. It
    // then crosses to `to` in `steps` equal integer fractions and is released at `to`. With steps
    // 5 and a 100-pixel span, the moves land at 20, 40, 60, 80 and 100.
    void drag(int from, QPoint to, int steps = 5)
    {
        const QPoint press = board.tileRect(from).center();
        QTest::mouseMove(&board, press);
        QTest::mousePress(&board, Qt::LeftButton, {}, press);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(&board, press + (to - press) * step / steps);
        QTest::mouseRelease(&board, Qt::LeftButton, {}, to);
    }

    // Declared before the board, so it is destroyed after it and the bitmaps exist for the board's
    // whole life.
    QTemporaryDir folder;
    TileBoard board;
};

// An empty board shows what it is for: photos, songs or lyrics each have their own picture.
TEST(TileBoard, EachKindOfEmptyBoardHasItsOwnPlaceholder)
{
    // A fresh board per kind, with no tiles, is grabbed at the same size, so the three pictures
    // differ only by the placeholder.
    QList<QImage> shown;
    for (TilePlaceholder kind : {TilePlaceholder::Photo, TilePlaceholder::Song, TilePlaceholder::Lyrics}) {
        TileBoard board;
        board.resize(614, 500);
        board.setPlaceholder(kind);
        shown << board.grab().toImage();
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[1], shown[2]);
}

TEST(TileBoard, DraggingATileOntoAnotherReportsTheDrop)
{
    struct Case {
        QPoint offset;
        int target;
    };
    // Offsets are measured from the same point inside tile 1 as the press had inside tile 0.
    // Releases 49 pixels away in x or y still report tile 1, but 50 pixels away in x reports -1,
    // meaning no target.
    for (const Case& c : {Case{{49, 0}, 1}, Case{{50, 0}, -1}, Case{{0, -49}, 1}}) {
        ShownBoard shown(6);
        QSignalSpy drops(&shown.board, &TileBoard::tilesDropped);
        const QPoint press = shown.board.tileRect(0).center();
        // tileRect(1).topLeft() - tileRect(0).topLeft() shifts the press point by exactly one
        // tile's step, landing at the matching spot in tile 1.
        shown.drag(0, press + shown.board.tileRect(1).topLeft() - shown.board.tileRect(0).topLeft() + c.offset);
        ASSERT_EQ(drops.size(), 1);
        EXPECT_EQ(drops[0][0].toInt(), 0);
        EXPECT_EQ(drops[0][1].toInt(), c.target) << c.offset.x() << "," << c.offset.y();
        // The drag leaves the selection on the pressed tile, not the target.
        EXPECT_EQ(shown.board.selectedIndex(), 0);
        // The hover frame leaves the pressed tile for the one under the pointer.
        EXPECT_EQ(shown.board.hoveredIndex(), 1);
    }
}

TEST(TileBoard, APointerLeavingTheBoardLeavesTheTileWhereItWasAndTheReleaseStillDrops)
{
    ShownBoard shown(6);
    QSignalSpy drops(&shown.board, &TileBoard::tilesDropped);
    const QPoint press = shown.board.tileRect(0).center();
    // 40 pixels right of tile 1's matching point keeps the drag under the 49 pixels that still
    // count as tile 1.
    const QPoint nearTileOne = press + shown.board.tileRect(1).topLeft() - shown.board.tileRect(0).topLeft() + QPoint(40, 0);
    QTest::mouseMove(&shown.board, press);
    QTest::mousePress(&shown.board, Qt::LeftButton, {}, press);
    QTest::mouseMove(&shown.board, (press + nearTileOne) / 2);
    QTest::mouseMove(&shown.board, nearTileOne);
    // Up into the strip above the board's top 22 pixels: the tile no longer follows, even back down.
    const QPoint above(nearTileOne.x(), 10);
    QTest::mouseMove(&shown.board, above);
    QTest::mouseMove(&shown.board, shown.board.tileRect(4).center());
    // The release lands over tile 4, yet the reported target stays 1, where the tile was when the
    // pointer left.
    QTest::mouseRelease(&shown.board, Qt::LeftButton, {}, shown.board.tileRect(4).center());
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0][1].toInt(), 1);
}

TEST(TileBoard, AfterADoubleClickPressesWaitForThePointerToMoveOverATile)
{
    ShownBoard shown(6);
    QSignalSpy opened(&shown.board, &TileBoard::tileDoubleClicked);
    const QPoint first = shown.board.tileRect(0).center();
    QTest::mouseMove(&shown.board, first);
    QTest::mouseClick(&shown.board, Qt::LeftButton, {}, first);  // a double click's first click
    QTest::mouseDClick(&shown.board, Qt::LeftButton, {}, first);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 0);

    const QPoint other = shown.board.tileRect(2).center();
    // A press and release with no move first leaves the selection on tile 0.
    QTest::mousePress(&shown.board, Qt::LeftButton, {}, other);
    QTest::mouseRelease(&shown.board, Qt::LeftButton, {}, other);
    EXPECT_EQ(shown.board.selectedIndex(), 0);

    QTest::mouseMove(&shown.board, other);
    // Once the pointer has moved over tile 2, a click selects it.
    QTest::mouseClick(&shown.board, Qt::LeftButton, {}, other);
    EXPECT_EQ(shown.board.selectedIndex(), 2);
}

TEST(TileBoard, ReloadingThumbnailsShowsFilesThatChangedNames)
{
    ShownBoard shown(2);
    // The colour is read at a tile's centre from a fresh grab each time, so it reflects what is
    // painted now.
    const auto colourAt = [&shown](int tile) { return shown.board.grab().toImage().pixelColor(shown.board.tileRect(tile).center()); };
    const QColor first = colourAt(0);
    const QColor second = colourAt(1);
    ASSERT_NE(first, second);
    // What a drop does on disk: the two thumbnails exchange names.
    QDir folder(shown.folder.path());
    // QDir::rename fails when the new name exists, so one file is parked under a third name while
    // the other takes its place.
    ASSERT_TRUE(folder.rename(QStringLiteral("tp_slt_1_1.bmp"), QStringLiteral("parked.bmp")));
    ASSERT_TRUE(folder.rename(QStringLiteral("tp_slt_1_2.bmp"), QStringLiteral("tp_slt_1_1.bmp")));
    ASSERT_TRUE(folder.rename(QStringLiteral("parked.bmp"), QStringLiteral("tp_slt_1_2.bmp")));
    // The same tile list is passed back. Only the file contents behind the paths changed, and the
    // sampled colours swap.
    shown.board.reloadThumbnails(shown.board.tiles());
    EXPECT_EQ(colourAt(0), second);
    EXPECT_EQ(colourAt(1), first);
}

TEST(TileBoard, AClickSelectsWithoutADrop)
{
    ShownBoard shown(6);
    QSignalSpy drops(&shown.board, &TileBoard::tilesDropped);
    QSignalSpy selected(&shown.board, &TileBoard::selectionChanged);
    QTest::mouseMove(&shown.board, shown.board.tileRect(4).center());
    // A click has no movement between press and release, so only selectionChanged fires, carrying
    // index 4.
    QTest::mouseClick(&shown.board, Qt::LeftButton, {}, shown.board.tileRect(4).center());
    EXPECT_EQ(drops.size(), 0);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 4);
    EXPECT_EQ(shown.board.hoveredIndex(), 4);
}

TEST(TileBoard, ScrollBarDragReachesBothEnds)
{
    // 30 tiles give ten rows, which is more than 500 pixels can show, so the bar must be visible.
    ShownBoard shown(30);  // ten rows on a 500-pixel board
    const ScrollBarLayout bar = shown.board.scrollBar();
    ASSERT_TRUE(bar.visible);
    // Seven pixels in from the right edge lies on the scroll bar. Pressing at y 8 and moving 100
    // pixels past its travel clamps the offset at -range.
    const int x = shown.board.width() - 7;
    QTest::mousePress(&shown.board, Qt::LeftButton, {}, QPoint(x, 8));
    QTest::mouseMove(&shown.board, QPoint(x, 8 + bar.travel + 100));
    EXPECT_EQ(shown.board.scrollOffset(), -bar.range);
    // tileRect follows the scroll offset, so tile 29's rect maps back to 29 when scrolled to the
    // end.
    EXPECT_EQ(shown.board.tileAt(shown.board.tileRect(29).center()), 29);
    // Moving above the board clamps the offset back to 0 rather than going positive.
    QTest::mouseMove(&shown.board, QPoint(x, -50));
    QTest::mouseRelease(&shown.board, Qt::LeftButton, {}, QPoint(x, -50));
    EXPECT_EQ(shown.board.scrollOffset(), 0);
}

TEST(TileBoard, DraggingOverAFullBoardReadsNoThumbnailAgain)
{
    // 1000 tiles on a 1000x700 board leave most rows off screen.
    ShownBoard shown(1000, QSize(1000, 700));
    shown.board.grab();  // the first paint reads what is on screen
    const int loaded = shown.board.thumbnailLoads();
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 40);  // only the tiles on screen, never all thousand
    shown.drag(0, shown.board.tileRect(7).center(), 30);
    shown.board.grab();
    // Thirty drag moves and another paint add no loads, so thumbnails already read are kept.
    EXPECT_EQ(shown.board.thumbnailLoads(), loaded);
}

}  // namespace
}  // namespace xc::ui
