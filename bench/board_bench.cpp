// The photo board with 1,000 photos: creating and arranging it (tiles, list rows, the first
// paint of what is on screen) against the goal of 200 ms, then a drag across the full board,
// which must read no thumbnail again, and the drop that exchanges two photos.
#include "bench/median.h"
#include "bench/thumbnailed_album.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/random_source.h"
#include "tests/support/test_tree.h"
#include "ui/boards/tile_board.h"
#include "ui/photos/photo_board_controller.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/main_window.h"
#include "ui/shell/theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace xc;

namespace {

constexpr int photoCount = 1000;



}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyTheme(app);
    test::TestTree tree;
    AlbumModel model;
    bench::fillThumbnailedAlbum(model, tree.workspace(), photoCount);
    AlbumDocument document;
    document.startFrom(model);
    ui::Dialogs dialogs;
    const std::unique_ptr<RandomSource> random = seededRandomSource(1);
    ui::MainWindow window(document, tree.workspace(), dialogs, *random);
    window.setGeometry(0, 0, 1366, 768);
    window.show();
    QApplication::processEvents();
    ui::TileBoard* board = window.photoBoard()->board();

    std::vector<double> builds;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.photoBoard()->rebuild();
        board->repaint();
        builds.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("create and arrange the board of %d photos, first paint included: median %.1f ms (goal < 200 ms)\n",
                photoCount, bench::median(builds));

    board->setScrollOffset(-board->scrollBar().range / 2);  // the middle of the album
    board->repaint();
    const int loadsBefore = board->thumbnailLoads();
    const int dragged = board->tileAt(QPoint(100, 250));
    const QPoint press = board->tileRect(dragged).center();
    // Lands on the tile one row down and two columns right.
    const QPoint landing = press + board->tileRect(dragged + board->boardLayout().columns + 2).topLeft()
                           - board->tileRect(dragged).topLeft();
    QTest::mouseMove(board, press);
    QTest::mousePress(board, Qt::LeftButton, {}, press);
    QElapsedTimer drag;
    drag.start();
    constexpr int moves = 60;
    for (int i = 1; i <= moves; ++i) {
        QTest::mouseMove(board, press + (landing - press) * i / moves);
        board->repaint();
    }
    const double perMove = drag.nsecsElapsed() / 1e6 / moves;
    std::printf("drag over the full board: %.2f ms a move with its repaint; thumbnails read during the drag: %d\n", perMove,
                board->thumbnailLoads() - loadsBefore);
    QElapsedTimer drop;
    drop.start();
    QTest::mouseRelease(board, Qt::LeftButton, {}, landing);
    board->repaint();
    std::printf("drop (exchange, renumbering of %d groups and thumbnails, repaint): %.1f ms; photo %d is now %s\n",
                photoCount, drop.nsecsElapsed() / 1e6, dragged + 1, qPrintable(document.album().photos[dragged].name));
    return 0;
}
