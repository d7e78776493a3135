/*
 * Tests for reading photo files. Probing records the stored size, the size as shown and the EXIF
 * orientation. Thumbnails apply the orientation and fit inside a box. The JPEG decoder picks the
 * smallest scale that covers a request. Broken files fail with their name in the message. CMYK
 * files keep their colours, and resampling averages fine detail. The photos come from fixtures
 * that paint known colours into each quadrant.
 */
#include "core/keywords.h"
#include "photos/image_resampling.h"
#include "photos/jpeg_codec.h"
#include "photos/photo_probe.h"
#include "photos/thumbnail_service.h"
#include "tests/photos/photo_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace xc;
using namespace xc::test;

namespace {

// JPEG round trips are lossy, so colours are compared with sameColour rather than for exact
// equality.
bool near(QRgb a, QColor b) { return sameColour(QColor(a), b); }

}  // namespace

// Each EXIF orientation: the shown size, and which stored quadrant ends at the shown top-left
// and top-right corners. Stored: red top-left, green top-right, blue bottom-left, white
// bottom-right.
TEST(ThumbnailService, AppliesEveryExifOrientation)
{
    struct Case { int orientation; QSize shown; QColor topLeft, topRight; };
    // Orientations 5 to 8 swap the sides, so the stored 400x300 is shown as 300x400.
    const Case cases[] = {
        {1, {400, 300}, Qt::red, Qt::green},   {2, {400, 300}, Qt::green, Qt::red},
        {3, {400, 300}, Qt::white, Qt::blue},  {4, {400, 300}, Qt::blue, Qt::white},
        {5, {300, 400}, Qt::red, Qt::blue},    {6, {300, 400}, Qt::blue, Qt::red},
        {7, {300, 400}, Qt::white, Qt::green}, {8, {300, 400}, Qt::green, Qt::white},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        // Every case stores the same 400x300 picture; only the orientation tag differs.
        const QString path = writePhoto(dir.path(), QStringLiteral("o%1.jpg").arg(c.orientation), {400, 300}, c.orientation);
        const Result<PhotoInfo> info = probePhotoFile(path);
        ASSERT_TRUE(info.ok());
        // decoded keeps the stored size even when displayed is turned.
        EXPECT_EQ(info.value().decoded, QSize(400, 300));
        EXPECT_EQ(info.value().displayed, c.shown);
        EXPECT_EQ(info.value().exifOrientation, c.orientation);

        const Result<QImage> thumbnail = photoThumbnail(path, {100, 100});
        ASSERT_TRUE(thumbnail.ok());
        const QImage& t = thumbnail.value();
        // A 100x100 box scales 400x300 by a quarter to 100x75, and 300x400 to 75x100.
        EXPECT_EQ(t.size(), c.shown.width() > c.shown.height() ? QSize(100, 75) : QSize(75, 100));
        // Pixels 5 in from each edge, with width - 6 mirroring x = 5, keep clear of blending at
        // the quadrant borders and image edges.
        EXPECT_TRUE(near(t.pixel(5, 5), c.topLeft));
        EXPECT_TRUE(near(t.pixel(t.width() - 6, 5), c.topRight));
    }
}

// Probing reads sizes from the header; a quarter-turned photo is recorded as shown.
TEST(PhotoProbe, RecordsOrientationAndSizeAsShown)
{
    QTemporaryDir dir;
    struct Case { QString name; QSize stored; int orientation; QString expectedName, ext, orientationKeyword; QSize recorded; };
    // A stored 400x300 photo with orientation 6 is recorded as portrait 300x400. A square photo
    // stays landscape whatever its tag. The extension keeps its case, as in ".JPG".
    const Case cases[] = {
        {"turned.jpg", {400, 300}, 6, "turned", ".jpg", kw::portraitPhoto, {300, 400}},
        {"upright.JPG", {300, 400}, 1, "upright", ".JPG", kw::portraitPhoto, {300, 400}},
        {"square.jpg", {200, 200}, 6, "square", ".jpg", kw::landscapePhoto, {200, 200}},
        {"a.jpeg", {400, 300}, 1, "a.", ".jpeg", kw::landscapePhoto, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = writePhoto(dir.path(), c.name, c.stored, c.orientation);
        // The sequence number passed in is stored as the string "3".
        const Result<PhotoRecord> row = probeStagingRow(path, 3);
        ASSERT_TRUE(row.ok());
        EXPECT_EQ(row.value().seq, "3");
        EXPECT_EQ(row.value().path, path);
        EXPECT_EQ(row.value().name, c.expectedName);
        EXPECT_EQ(row.value().ext, c.ext);
        EXPECT_EQ(row.value().orientation, c.orientationKeyword);
        EXPECT_EQ(QSize(row.value().width.toInt(), row.value().height.toInt()), c.recorded);
        // Probing assigns no template folder.
        EXPECT_TRUE(row.value().templateFolder.isEmpty());
    }
}

TEST(JpegCodec, DecodesAtTheSmallestDctScaleThatCoversTheRequest)
{
    // Scales go in eighths. For 1920x1440, 3/8 gives 1500x1125, which is too small, and 4/8 gives
    // 2000x1500. For 150x112, 1/8 gives 500x375. A width of 2001 needs 5/8, which gives 2500x1875.
    EXPECT_EQ(jpegDecodeSize({4000, 3000}, {1920, 1440}), QSize(2000, 1500));
    EXPECT_EQ(jpegDecodeSize({4000, 3000}, {150, 112}), QSize(500, 375));
    EXPECT_EQ(jpegDecodeSize({4000, 3000}, {2001, 10}), QSize(2500, 1875));
    EXPECT_EQ(jpegDecodeSize({400, 300}, {800, 600}), QSize(400, 300));  // never enlarged by the decoder

    // At 2/8 a 400x300 photo decodes to 100x75, which covers 100x70; at 1/8 it would be 50x37.
    const Result<QImage> decoded = decodeJpeg(quadrantJpeg({400, 300}), {100, 70});
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value().size(), QSize(100, 75));
}

// Files the decoder refuses: the message names the file and the board shows a file picture.
TEST(ThumbnailService, RefusesFilesThatAreNotWholeJpegs)
{
    QTemporaryDir dir;
    const QByteArray good = quadrantJpeg({400, 300});
    // An empty file, plain text, and the first half of a valid JPEG.
    const QMap<QString, QByteArray> files{{"empty.jpg", {}}, {"text.jpg", "not a picture"}, {"cut.jpg", good.left(good.size() / 2)}};
    for (auto it = files.begin(); it != files.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString path = dir.filePath(it.key());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
        file.close();
        const Result<QImage> thumbnail = photoThumbnail(path, {100, 100});
        ASSERT_FALSE(thumbnail.ok());
        EXPECT_TRUE(thumbnail.error().contains(it.key()));
        EXPECT_EQ(thumbnailOrFilePicture(path, {100, 100}).size(), QSize(100, 100));
    }
    // A path that does not exist also fails, and the message names the file.
    const Result<QImage> missing = photoThumbnail(dir.filePath("missing.jpg"), {100, 100});
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains("missing.jpg"));

    // Stray bytes before the end marker leave the picture whole: such files are accepted.
    const QByteArray stray = good.left(good.size() - 2) + QByteArray("\x00\x01\x02", 3) + good.right(2);
    EXPECT_TRUE(decodeJpeg(stray, {400, 300}).ok());
}

// A CMYK photo as print shops and some cameras write it (Adobe marker, inks stored inverted) is
// read in its own colours: probed, decoded at full and reduced scale, and thumbnailed.
TEST(ThumbnailService, ReadsCmykPhotosInTheirColours)
{
    const QString path = sourcePath("tests/photos/data/cmyk_adobe.jpg");  // left #e02020, right #20c040
    const Result<PhotoRecord> probed = probeStagingRow(path, 1);
    ASSERT_TRUE(probed.ok()) << probed.error().toStdString();
    EXPECT_EQ(probed.value().width, "64");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    // Each decoded image is sampled at the middle of its left half and the middle of its right
    // half.
    for (const QSize atLeast : {QSize(64, 48), QSize(16, 12)}) {
        const Result<QImage> decoded = decodeJpeg(jpeg, atLeast);
        ASSERT_TRUE(decoded.ok()) << decoded.error().toStdString();
        const QImage& image = decoded.value();
        EXPECT_TRUE(near(image.pixel(image.width() / 4, image.height() / 2), QColor(0xe0, 0x20, 0x20)));
        EXPECT_TRUE(near(image.pixel(image.width() * 3 / 4, image.height() / 2), QColor(0x20, 0xc0, 0x40)));
    }
    const Result<QImage> thumbnail = photoThumbnail(path, {32, 32});
    ASSERT_TRUE(thumbnail.ok()) << thumbnail.error().toStdString();
    // Pixel (4, 12) lies in the left, red half of the thumbnail.
    EXPECT_TRUE(near(thumbnail.value().pixel(4, 12), QColor(0xe0, 0x20, 0x20)));
}

// A pattern finer than the output grid turns grey instead of aliasing into stripes or moiré;
// flat areas keep their exact colour.
TEST(ImageResampling, AveragesFineDetailAndKeepsFlatAreas)
{
    // An odd-sized checkerboard reduced by about 7 in each direction, so no output pixel lines up
    // with the pattern.
    QImage stripes(997, 601, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, ((x + y) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage small = resampled(stripes, {143, 89});
    ASSERT_EQ(small.size(), QSize(143, 89));
    // Pixels within two of the border are skipped. The rest must average black and white to grey
    // 127, within 6.
    for (int y = 2; y < small.height() - 2; ++y)
        for (int x = 2; x < small.width() - 2; ++x)
            ASSERT_NEAR(qGray(small.pixel(x, y)), 127, 6) << x << "," << y;

    QImage flat(640, 480, QImage::Format_RGB32);
    flat.fill(qRgb(12, 200, 77));
    // A flat colour must come out exact, whether reduced or enlarged, and at a corner pixel as
    // well as the centre.
    for (const QSize size : {QSize(97, 61), QSize(1000, 700)}) {
        const QImage out = resampled(flat, size);
        EXPECT_EQ(out.size(), size);
        EXPECT_EQ(out.pixel(size.width() / 2, size.height() / 2), qRgb(12, 200, 77));
        EXPECT_EQ(out.pixel(0, size.height() - 1), qRgb(12, 200, 77));
    }
    // With the third size given, the output is 300x200 rather than 1000x700.
    EXPECT_EQ(resampled(flat, {1000, 700}, {300, 200}).size(), QSize(300, 200));
}
