/*
 * Renders a small fixture album to each output kind and checks the result with a media probe: the
 * frame budget in the plan, the codec and picture size, and, for video kinds, the frame rate, the
 * decoded length and an audio stream cut to that length. A parameterized suite supplies one
 * OutputCase per kind and TV system. Before each case the fixture builds the same album. Each case
 * then either prepares a numbered picture folder or derives a video path from the kind's launcher,
 * and runs a RenderJob. A last test checks that pictures under normal quality keep the size chosen
 * in the request.
 */
#include "render/render_job.h"

#include "core/keywords.h"
#include "render/output_settings.h"
#include "tests/conversion/media_probe.h"
#include "tests/render/render_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

// One row of the parameterized suite. The three QString members are references, so each must refer
// to a value that lives as long as the suite. chosen goes into the RenderRequest and expectedSize
// is compared with the probed width and height. Picture rows leave audioCodec empty and sampleRate
// at zero, and those fields are never read for them.
struct OutputCase {
    const char* name;
    const QString& kind;
    const QString& tv;
    const QString& quality;
    QSize chosen;
    const char* imageFormat;  // "XLTP" only
    const char* videoCodec;
    const char* audioCodec;
    int sampleRate;
    QSize expectedSize;
};

// Lets gtest print a failing parameter by its name alone instead of dumping the struct's bytes.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

// Two templates of 5 frames and the closing template: a budget of 110 frames (4.4 s) under a
// song of 6 s, which is cut where the pictures end.
class RenderOutputs : public ::testing::TestWithParam<OutputCase> {
protected:
    // Building the album in the constructor gives every parameterized case the same album. The
    // temporary directory holds the output and is removed together with the fixture.
    RenderOutputs()
    {
        album.addTemplate(5, QColor(20, 40, 60));
        album.addTemplate(5, QColor(0, 0, 255));
        album.writeClosing();
        album.addSong(6);
    }

    test::RenderAlbum album;
    QTemporaryDir dir;
};

// 110 frames at 25 frames per second is 4.4 s. The plan, the picture count and the PAL decoded
// frame count are compared with this number, and dividing it by 25 gives the expected length under
// both TV systems.
constexpr qint64 budget = 110;

TEST_P(RenderOutputs, WritesTheKindWithTheBudgetAndTheCutSong)
{
    const OutputCase& c = GetParam();
    // The kind, TV system and quality are written into the model's settings before the RenderJob
    // is constructed from that model.
    album.model.settings.outputKind = c.kind;
    album.model.settings.tvSystem = c.tv;
    album.model.settings.quality = c.quality;
    const bool pictures = c.kind == kw::kindImages;
    QString output;
    // Picture kinds render into a folder made by prepareImageSequenceFolder for the case's format,
    // and the value it returns is the job's output. Video kinds get a path that videoOutputPath
    // builds from the kind's launcher and the base name "album".
    if (pictures) {
        const Result<QString> prepared = prepareImageSequenceFolder(dir.filePath(QStringLiteral("album")), QString::fromLatin1(c.imageFormat));
        ASSERT_TRUE(prepared.ok());
        output = prepared.value();
    } else {
        output = videoOutputPath(*videoLauncher(c.kind), dir.filePath(QStringLiteral("album")));
    }
    RenderJob job(album.model, album.workspace(), RenderRequest{output, c.chosen});
    const RenderResult result = job.run();
    // On failure the message carries the job's error and its whole progress log, joined by
    // newlines, so it shows where the render stopped.
    ASSERT_TRUE(result.ok()) << result.error.toStdString() << job.progressLog().lines().join('\n').toStdString();
    EXPECT_EQ(job.plan().frameBudget, budget);

    if (pictures) {
        // The files are sorted by name, so first, at(98) and last are the lowest, 99th and highest
        // numbers. Zero padding keeps name order equal to number order: 099 sorts before 100.
        const QStringList files = QDir(dir.filePath(QStringLiteral("album"))).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files.size(), budget);
        const QString extension = QString::fromLatin1(c.imageFormat);
        // 110 pictures: every name has three digits.
        EXPECT_EQ(files.first(), QStringLiteral("001.") + extension);
        EXPECT_EQ(files.at(98), QStringLiteral("099.") + extension);
        EXPECT_EQ(files.last(), QStringLiteral("110.") + extension);
        // Only the first picture is probed, and its codec and size stand for the whole sequence.
        // The return below skips the audio checks, because picture kinds have no audio.
        const test::ProbedFile first = test::probeFile(dir.filePath(QStringLiteral("album/001.") + extension));
        ASSERT_TRUE(first.opened);
        const test::ProbedStream* picture = first.stream("video");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->codec, c.videoCodec);
        EXPECT_EQ(QSize(picture->width, picture->height), c.expectedSize);
        return;
    }

    if (c.kind == kw::kindMp4) {
        // The index comes first, so a player can start while the file is still arriving.
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The whole file is read, and the first occurrence of each box tag is compared by byte
        // offset.
        const QByteArray bytes = file.readAll();
        EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
    }
    const test::ProbedFile probed = test::probeFile(output);
    ASSERT_TRUE(probed.opened);
    // Any message the probe collected while reading the file fails the case, and the messages are
    // printed.
    EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
    const test::ProbedStream* video = probed.stream("video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->codec, c.videoCodec);
    EXPECT_EQ(QSize(video->width, video->height), c.expectedSize);
    const bool ntsc = c.tv == kw::tvNtsc;
    EXPECT_EQ(video->frameRateNum, ntsc ? 30000 : 25);
    EXPECT_EQ(video->frameRateDen, ntsc ? 1001 : 1);
    // NTSC repeats frames so that the album keeps its 4.4 s.
    const double videoSeconds = ntsc ? video->decodedFrames * 1001.0 / 30000 : video->decodedFrames / 25.0;
    // Only PAL must decode exactly the budget. Under NTSC the count grows with the repeated
    // frames, so only the length is checked. Example: 4.4 s at 30000/1001 fps needs about 132
    // frames, and 132 × 1001 / 30000 ≈ 4.404 s, which is inside the 0.04 s tolerance.
    if (!ntsc) {
        EXPECT_EQ(video->decodedFrames, budget);
    }
    EXPECT_NEAR(videoSeconds, budget / 25.0, 0.04);

    const test::ProbedStream* audio = probed.stream("audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->codec, c.audioCodec);
    EXPECT_EQ(audio->sampleRate, c.sampleRate);
    EXPECT_EQ(audio->channels, 2);
    // The audio must end within 0.08 s of the decoded video length, which shows the 6 s song was
    // cut where the pictures end.
    EXPECT_NEAR(audio->audioSeconds(), videoSeconds, 0.08);
}

// Video rows leave imageFormat empty. Each case is named by its name field, and gtest needs these
// names to be unique and to consist only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RenderOutputs,
    ::testing::Values(
        OutputCase{"VcdPal", kw::kindVcd, kw::tvPal, kw::qualityHigh, {320, 176}, "", "mpeg1video", "mp2", 44100, {320, 176}},
        OutputCase{"SvcdNtsc", kw::kindSvcd, kw::tvNtsc, kw::qualityHigh, {320, 176}, "", "mpeg2video", "mp2", 44100, {320, 176}},
        OutputCase{"DvdPal", kw::kindDvd, kw::tvPal, kw::qualityHigh, {640, 368}, "", "mpeg2video", "ac3", 48000, {640, 368}},
        OutputCase{"AviPal", kw::kindAvi, kw::tvPal, kw::qualityHigh, {320, 176}, "", "mpeg4", "mp3", 44100, {320, 176}},
        OutputCase{"Mp4Pal", kw::kindMp4, kw::tvPal, kw::qualityHigh, {640, 368}, "", "h264", "aac", 48000, {640, 368}},
        OutputCase{"PicturesJpg", kw::kindImages, kw::tvPal, kw::qualityHigh, {320, 176}, "JPG", "mjpeg", "", 0, {320, 176}},
        OutputCase{"PicturesPcx", kw::kindImages, kw::tvPal, kw::qualityHigh, {320, 176}, "PCX", "pcx", "", 0, {320, 176}}),
    [](const ::testing::TestParamInfo<OutputCase>& tested) { return std::string(tested.param.name); });

// One template and a closing built with writeClosing(10) are rendered as BMP pictures at 464×256,
// a size no suite row uses. The first picture, read back with QImage, must keep that size.
TEST(RenderOutputSize, PicturesUnderNormalQualityTakeTheChosenSize)
{
    test::RenderAlbum album;
    album.addTemplate(5, QColor(0, 0, 255));
    album.writeClosing(10);
    album.model.settings.outputKind = kw::kindImages;
    album.model.settings.quality = kw::qualityNormal;  // no frame format is set for pictures
    QTemporaryDir dir;
    const Result<QString> output = prepareImageSequenceFolder(dir.filePath(QStringLiteral("seq")), QStringLiteral("BMP"));
    ASSERT_TRUE(output.ok());
    RenderJob job(album.model, album.workspace(), RenderRequest{output.value(), QSize(464, 256)});
    ASSERT_TRUE(job.run().ok());
    const QDir folder(dir.filePath(QStringLiteral("seq")));
    const QStringList pictures = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(pictures.isEmpty());
    const QImage first(folder.filePath(pictures.first()));
    EXPECT_EQ(first.size(), QSize(464, 256));
}

}  // namespace
}  // namespace xc
