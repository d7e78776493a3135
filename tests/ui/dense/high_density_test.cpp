// Photos on a screen of two device pixels per pixel (this program's windows all are): what the
// windows show is made from the photos with twice the pixels, not enlarged from the thumbnail
// files, which keep their sizes.
#include "core/album_document.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/photo_rendering.h"
#include "photos/random_source.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/photos/sample_album.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/boards/tile_board.h"
#include "ui/shell/side_preview.h"
#include "ui/tools/photo_crop_window.h"
#include "ui/tools/template_manager_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace xc::ui {
namespace {

// Black and white stripes `stripe` pixels wide across a photo of `size`: detail that survives
// only where a picture is made with enough pixels.
void writeStripes(const QString& path, QSize size, int stripe)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = (x / stripe) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    ASSERT_TRUE(image.save(path, "JPG", 100));
}

// Row `row`'s photo becomes stripes of its size, and its board thumbnail is made again as the
// import makes it.
void stripeRow(const AlbumModel& model, const Workspace& workspace, qsizetype row, int stripe)
{
    const PhotoRecord& photo = model.photos[row];
    const QSize size(photo.width.toInt(), photo.height.toInt());
    writeStripes(photo.path, size, stripe);
    PhotoRenderRequest request;
    request.thumbnailSize = boardThumbnailSize(size, model.settings);
    const Result<RenderedPhoto> made = renderPhotoFile(photo.path, request);
    ASSERT_TRUE(made.ok());
    ASSERT_TRUE(saveBoardThumbnail(made.value().thumbnail, boardThumbnailPath(workspace, model.settings, row + 1)).ok());
}

// How much neighbouring pixels along the rows differ: fine detail keeps it high, blurring loses it.
double detail(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x)
            sum += std::abs(line[x] - line[x - 1]);
    }
    return sum / std::max(1, grey.width() * grey.height());
}

// The picture as an enlargement of a picture of half its pixels would show it.
QImage enlargedFromHalf(const QImage& image)
{
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(HighDensityScreen, TheTestScreenHasTwoDevicePixelsPerPixel)
{
    EXPECT_EQ(qApp->devicePixelRatio(), 2.0);
}

// Boards of the same striped tiles: thumbnails from their files only, from photos that are gone,
// without files, without files but with photos, and from their photos. Only the last has the
// stripes; a lost photo shows its file.
TEST(HighDensityScreen, BoardTilesAreMadeFromTheirPhotosOnceAndOnlyOnScreen)
{
    QTemporaryDir folder;
    constexpr QSize photoSize(300, 225), thumbnailSize(150, 112);
    constexpr int tileCount = 60;
    QList<TileItem> fromPhotos, fromFiles, lostPhotos, noFiles, noFilesYet;
    for (int i = 0; i < tileCount; ++i) {
        const QString photo = folder.filePath(QStringLiteral("p%1.jpg").arg(i));
        writeStripes(photo, photoSize, 1);
        PhotoRenderRequest request;
        request.thumbnailSize = thumbnailSize;
        const QString file = folder.filePath(QStringLiteral("tp_slt_1_%1.bmp").arg(i + 1));
        ASSERT_TRUE(saveBoardThumbnail(renderPhotoFile(photo, request).value().thumbnail, file).ok());
        fromPhotos.append({file, {}, photo, thumbnailSize});
        fromFiles.append({file, {}});
        lostPhotos.append({file, {}, folder.filePath(QStringLiteral("gone%1.jpg").arg(i)), thumbnailSize});
        noFiles.append({file + QStringLiteral(".none"), {}});
        noFilesYet.append({file + QStringLiteral(".none"), {}, photo, thumbnailSize});
    }
    QList<QImage> shown;
    TileBoard board;
    board.resize(614, 500);
    board.show();
    for (const QList<TileItem>& tiles : {fromFiles, lostPhotos, noFiles, noFilesYet, fromPhotos}) {
        board.setTiles(tiles);
        shown << board.grab().toImage();
    }
    EXPECT_EQ(shown[4].size(), QSize(1228, 1000));
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[3], shown[2]);  // a tile whose file is not made yet shows no photo either
    EXPECT_GT(detail(shown[4]), 4 * detail(shown[0])) << detail(shown[4]) << " " << detail(shown[0]);

    // Only the tiles on screen were decoded (a lost photo is tried once), and painting them again
    // decodes nothing.
    int onScreen = 0;
    for (int i = 0; i < tileCount; ++i)
        onScreen += board.tileRect(i).intersects(board.rect()) ? 1 : 0;
    EXPECT_LT(onScreen, tileCount / 2);
    EXPECT_EQ(board.photoDecodes(), 2 * onScreen);
    board.setScrollOffset(-board.scrollBar().range);
    board.grab();
    const int afterScrolling = board.photoDecodes();
    EXPECT_GT(afterScrolling, 2 * onScreen);
    board.setScrollOffset(0);
    board.grab();
    board.reloadThumbnails(board.tiles());
    board.grab();
    EXPECT_EQ(board.photoDecodes(), afterScrolling);
}

TEST(HighDensityScreen, TheSidePreviewHasTheScreensDetail)
{
    test::FiveLandscapeAlbum album;
    stripeRow(album.model, album.tree.workspace(), 0, 1);
    const auto preview = [&](qreal ratio) {
        return sidePreviewOf(album.model, album.tree.workspace(), BoardKind::Photos, 0, QSize(200, 150), ratio).picture;
    };
    const QImage plain = preview(1.0), dense = preview(2.0);
    ASSERT_EQ(plain.size(), QSize(200, 150));
    EXPECT_EQ(dense.size(), QSize(400, 300));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_GT(detail(dense), 4 * detail(plain.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

TEST(HighDensityScreen, TheCropEditorShowsThePhotoWithTheScreensDetail)
{
    test::FiveLandscapeAlbum album;
    // Larger than the canvas, so the canvas has more of it to show at twice the pixels.
    writeStripes(album.paths[1], QSize(1440, 1080), 1);
    AlbumDocument document;
    document.startFrom(album.model);
    test::RecordingDialogs dialogs;
    PhotoCropWindow window(document, album.tree.workspace(), dialogs, 1);
    window.show();
    QWidget* canvas = nullptr;
    for (QWidget* child : window.body()->findChildren<QWidget*>())
        if (child->size() == QSize(720, 480))
            canvas = child;
    ASSERT_NE(canvas, nullptr);
    const QImage shown = canvas->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1440, 960));
    EXPECT_GT(detail(shown), 3 * detail(enlargedFromHalf(shown))) << detail(shown) << " " << detail(enlargedFromHalf(shown));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(HighDensityScreen, TheTemplateManagersGroupPhotosHaveTheScreensDetail)
{
    test::SampleAlbum album;
    // Stripes a little under a pixel wide in the thumbnail file, a little over in the picture
    // made at the screen's density for the group's smaller box.
    stripeRow(album.model, album.tree.workspace(), 0, std::max(1, album.model.photos[0].width.toInt() / 170));
    AlbumDocument document;
    document.startFrom(album.model);
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random({});
    TemplateManagerWindow window(document, album.tree.workspace(), dialogs, random, 0);
    window.show();
    QImage shown;
    for (QLabel* label : window.body()->findChildren<QLabel*>())
        if (label->size() == QSize(110, 110) && !label->pixmap().isNull() && shown.isNull())
            shown = label->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    const QImage file = test::loadPicture(boardThumbnailPath(album.tree.workspace(), album.model.settings, 1));
    ASSERT_GT(shown.width(), file.width());
    const QImage enlarged = file.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(detail(shown), 1.3 * detail(enlarged)) << detail(shown) << " " << detail(enlarged);
}

}  // namespace
}  // namespace xc::ui
