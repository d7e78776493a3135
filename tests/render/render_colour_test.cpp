/*
 * Renders a six-patch colour chart that fills the album frame through each output kind and size,
 * decodes frame 10 of the result, and checks that the stream's colour tags are as expected and
 * that every patch centre comes back within 6 per channel of the chart. Each ColourCase pairs an
 * output kind and frame size with the primaries, transfer and matrix that the decoded stream must
 * carry. A second test writes intro videos at an HD and an SD size and reads them back through
 * IntroVideoReader at 1920×1080, checking the centre pixel of each frame.
 */
#include "render/render_job.h"

#include "core/keywords.h"
#include "effects/picture_effects.h"
#include "media/intro_video.h"
#include "render/output_settings.h"
#include "tests/conversion/decoded_picture.h"
#include "tests/conversion/test_video.h"
#include "tests/render/render_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

// A chart of six patches, three across and two down, that covers the whole album frame.
const QColor chart[6] = {QColor(224, 40, 40),  QColor(40, 200, 60),  QColor(40, 60, 200),
                         QColor(230, 180, 150), QColor(230, 210, 40), QColor(128, 128, 128)};
// Indexed like chart, so a failure message can name the patch.
const char* const chartNames[6] = {"red", "green", "blue", "skin", "yellow", "grey"};

QImage chartPicture()
{
    // Patches of 64×54 pixels. For pixel (130, 60) the index is (60 / 54) × 3 + 130 / 64 = 3 + 2 =
    // 5, the grey patch.
    QImage picture(192, 108, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, chart[(y / 54) * 3 + x / 64]);
    return picture;
}

// The mean colour of a small square at the centre of patch k.
QColor patchCentre(const QImage& image, int k)
{
    // The patch centre at any size: for k = 4 in a 1920×1080 frame, x = 3 × 1920 / 6 = 960 and y =
    // 3 × 1080 / 4 = 810.
    const QPoint centre((2 * (k % 3) + 1) * image.width() / 6, (2 * (k / 3) + 1) * image.height() / 4);
    int sums[3] = {0, 0, 0};
    int count = 0;
    // A 9×9 square of 81 pixels; averaging it evens out compression noise that a single pixel
    // would show.
    for (int y = centre.y() - 4; y <= centre.y() + 4; ++y) {
        for (int x = centre.x() - 4; x <= centre.x() + 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            sums[0] += c.red();
            sums[1] += c.green();
            sums[2] += c.blue();
            ++count;
        }
    }
    // Adding count / 2 before dividing rounds each mean to the nearest integer instead of down.
    return QColor((sums[0] + count / 2) / count, (sums[1] + count / 2) / count, (sums[2] + count / 2) / count);
}

struct ColourCase {
    const char* name;
    // A reference to one of the kw kind constants, which outlive every case.
    const QString& kind;
    QSize size;
    AVColorPrimaries primaries;
    AVColorTransferCharacteristic transfer;
    AVColorSpace matrix;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class RenderColours : public ::testing::TestWithParam<ColourCase> {};

// Every output keeps the chart's colours when a player reads it by its tags, or, where the codec
// has no room for tags, by its size as players do (the AVI's MPEG-4 stream).
TEST_P(RenderColours, PatchesDecodeToTheChartByTheStreamsOwnDescription)
{
    const ColourCase& c = GetParam();
    test::RenderAlbum album;
    album.addTemplate(10, QColor(0, 0, 0));
    // A 10-frame template and a 10-frame closing make a 20-frame album, so the decoded frame 10
    // lies inside it.
    album.writeClosing(10);
    QTemporaryDir dir;
    const QString chartFile = dir.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(chartPicture().save(chartFile));
    // Covers the whole 1920×1080 album frame at full opacity from 0 s for 10 s, so no template
    // pixel shows through any patch.
    ASSERT_TRUE(addPictureEffect(album.model.pictureEffects, {chartFile, 0.0, 10.0, QRect(0, 0, 1920, 1080), 100}).ok());
    album.model.settings.outputKind = c.kind;
    album.model.settings.tvSystem = kw::tvPal;
    album.model.settings.quality = kw::qualityHigh;
    // The output path is built from the base name through the kind's launcher, so the file is
    // named as that output kind names it.
    const QString output = videoOutputPath(*videoLauncher(c.kind), dir.filePath(QStringLiteral("album")));
    RenderJob job(album.model, album.workspace(), RenderRequest{output, c.size});
    const RenderResult result = job.run();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    const test::DecodedPicture picture = test::decodePicture(output, 10);
    ASSERT_FALSE(picture.rgb.isNull());
    ASSERT_EQ(picture.rgb.size(), c.size);
    EXPECT_EQ(picture.primaries, c.primaries);
    EXPECT_EQ(picture.transfer, c.transfer);
    EXPECT_EQ(picture.matrix, c.matrix);
    // Every output kind is expected to use limited (MPEG) range.
    EXPECT_EQ(picture.range, AVCOL_RANGE_MPEG);
    for (int k = 0; k < 6; ++k) {
        const QColor seen = patchCentre(picture.rgb, k);
        const QColor& wanted = chart[k];
        EXPECT_TRUE(std::abs(seen.red() - wanted.red()) <= 6 && std::abs(seen.green() - wanted.green()) <= 6 &&
                    std::abs(seen.blue() - wanted.blue()) <= 6)
            << chartNames[k] << " shows as (" << seen.red() << "," << seen.green() << "," << seen.blue() << ")";
    }
}

// The name lambda gives each instance a readable name such as HdAndSd/RenderColours.DvdPal/….
INSTANTIATE_TEST_SUITE_P(
    HdAndSd, RenderColours,
    ::testing::Values(
        ColourCase{"Mp4Hd", kw::kindMp4, {1920, 1080}, AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709},
        ColourCase{"DvdHd", kw::kindDvd, {1920, 1080}, AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709},
        ColourCase{"DvdPal", kw::kindDvd, {720, 576}, AVCOL_PRI_BT470BG, AVCOL_TRC_SMPTE170M, AVCOL_SPC_BT470BG},
        ColourCase{"DvdNtsc", kw::kindDvd, {720, 480}, AVCOL_PRI_SMPTE170M, AVCOL_TRC_SMPTE170M, AVCOL_SPC_SMPTE170M},
        ColourCase{"AviHd", kw::kindAvi, {1280, 720}, AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709}),
    [](const ::testing::TestParamInfo<ColourCase>& tested) { return std::string(tested.param.name); });

// An intro is read by its own description: an HD one (BT.709) as well as an SD one (BT.601).
TEST(IntroColours, AnIntroShowsTheColoursItWasWrittenWith)
{
    QTemporaryDir dir;
    // One size at 720 lines and one at 480 lines.
    for (const QSize size : {QSize(1280, 720), QSize(640, 480)}) {
        const QColor skin = chart[3], red = chart[0];
        // Three frames: skin until the last, which is red, so frames 0 and 1 are expected to show
        // skin and frame 2 red.
        const QString path = test::writeTestVideo(dir.filePath(QStringLiteral("intro%1.avi").arg(size.height())), 3, size, skin, red);
        ASSERT_FALSE(path.isEmpty());
        auto reader = IntroVideoReader::open(path, QSize(1920, 1080));
        ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
        for (const QColor& wanted : {skin, skin, red}) {
            // The reader is opened at 1920×1080, so (960, 540) is the centre of each frame it
            // returns.
            const QColor seen = reader.value()->nextFrame().pixelColor(960, 540);
            EXPECT_TRUE(std::abs(seen.red() - wanted.red()) <= 6 && std::abs(seen.green() - wanted.green()) <= 6 &&
                        std::abs(seen.blue() - wanted.blue()) <= 6)
                << size.height() << " lines: (" << seen.red() << "," << seen.green() << "," << seen.blue() << ")";
        }
    }
}

}  // namespace
}  // namespace xc
