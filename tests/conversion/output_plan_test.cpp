/*
 * Tests the output planning of ConversionSettings: picture size capping, kind and codec choice by
 * preset or file extension, NTSC and PAL frame rates, bit-rate limits, sample aspect,
 * picture-sequence naming and rejection of unwritable settings. Each test fills settings, calls
 * planOutput or outputPictureSize, and checks fields of the Result it returns.
 */
#include "media/conversion_output_plan.h"

#include <gtest/gtest.h>

namespace xc {
namespace {

// Gives every disc case a valid .mpg video name, so only the preset and the two sizes vary.
ConversionSettings discSettings(FormatPreset preset, QSize frameFormat, QSize outputSize)
{
    ConversionSettings settings;
    settings.preset = preset;
    settings.frameFormat = frameFormat;
    settings.outputSize = outputSize;
    settings.videoFileName = QStringLiteral("/tmp/album.mpg");
    return settings;
}

TEST(ConversionOutputPlan, PictureSizeIsTheChosenSizeCappedByTheFrameFormat)
{
    struct Case {
        QSize frameFormat;
        QSize outputSize;
        QSize expected;
    };
    // Each dimension of the chosen size is capped by the frame format. For example, 1440x816
    // against 1280x720 gives 1280x720. An empty size falls back to the other one, and both empty
    // give 1920x1080. Odd sizes round down to even, so 641x367 becomes 640x366.
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{1920, 1080}, {800, 480}, {800, 480}},
        {{1280, 720}, {1920, 1080}, {1280, 720}},  // VCD and the normal quality cap the size
        {{1280, 720}, {1440, 816}, {1280, 720}},
        {{1280, 720}, {464, 256}, {464, 256}},
        {{1920, 1080}, {}, {1920, 1080}},  // no chosen size: the frame format
        {{}, {640, 368}, {640, 368}},      // no frame format (pictures, normal quality)
        {{}, {}, {1920, 1080}},
        {{1920, 1080}, {641, 367}, {640, 366}},  // 4:2:0 pictures need even sizes
    };
    for (const Case& c : cases) {
        // Every row uses the DVD preset, so only the two sizes decide the result.
        const ConversionSettings settings = discSettings(FormatPreset::Dvd, c.frameFormat, c.outputSize);
        EXPECT_EQ(outputPictureSize(settings), c.expected) << c.frameFormat.width() << "x" << c.frameFormat.height()
                                                           << " / " << c.outputSize.width() << "x" << c.outputSize.height();
    }
}

TEST(ConversionOutputPlan, KindFollowsThePresetElseTheFileExtension)
{
    struct Case {
        std::optional<FormatPreset> preset;
        QString fileName;
        OutputKind kind;
        QString videoCodec;
        QString audioCodec;
        int sampleRate;
    };
    // With a preset, the kind and codecs follow the preset even for a .mpg name. Without one, the
    // extension decides regardless of case, as .MP4 and .JPG show. Picture rows carry an empty
    // audio codec and rate 0.
    const Case cases[] = {
        {FormatPreset::Vcd, "/x/a.mpg", OutputKind::Vcd, "mpeg1video", "mp2", 44100},
        {FormatPreset::Svcd, "/x/a.mpg", OutputKind::Svcd, "mpeg2video", "mp2", 44100},
        {FormatPreset::Dvd, "/x/a.mpg", OutputKind::Dvd, "mpeg2video", "ac3", 48000},
        {std::nullopt, "/x/a.avi", OutputKind::Avi, "mpeg4", "libmp3lame", 44100},
        {std::nullopt, "/x/a.MP4", OutputKind::Mp4, "libx264", "aac", 48000},
        {std::nullopt, "/x/a/01.JPG", OutputKind::PictureSequence, "mjpeg", "", 0},
        {std::nullopt, "/x/a/01.bmp", OutputKind::PictureSequence, "bmp", "", 0},
        {std::nullopt, "/x/a/01.TGA", OutputKind::PictureSequence, "targa", "", 0},
        {std::nullopt, "/x/a/01.PCX", OutputKind::PictureSequence, "pcx", "", 0},
    };
    for (const Case& c : cases) {
        ConversionSettings settings;
        settings.preset = c.preset;
        settings.videoFileName = c.fileName;
        const auto plan = planOutput(settings);
        ASSERT_TRUE(plan.ok()) << c.fileName.toStdString() << ": " << plan.error().toStdString();
        EXPECT_EQ(plan.value().kind, c.kind) << c.fileName.toStdString();
        EXPECT_EQ(plan.value().video.codecName, c.videoCodec) << c.fileName.toStdString();
        // Audio is compared only when the plan has an audio stream, so the picture rows' empty
        // codec and zero rate are never checked.
        if (plan.value().hasAudioStream()) {
            EXPECT_EQ(plan.value().audio.codecName, c.audioCodec) << c.fileName.toStdString();
            EXPECT_EQ(plan.value().audio.sampleRate, c.sampleRate) << c.fileName.toStdString();
        }
    }
}

TEST(ConversionOutputPlan, NtscRunsAt2997AndRepeatsFramesOnlyWhenKeepingTheDuration)
{
    ConversionSettings settings = discSettings(FormatPreset::Svcd, {1920, 1080}, {});
    settings.tvSystem = TvSystem::Ntsc;
    auto plan = planOutput(settings);
    ASSERT_TRUE(plan.ok());
    // 30000/1001 is the NTSC rate of about 29.97 frames a second. Frame repetition is expected
    // before keepDuration is touched, so the default settings are expected to keep the duration.
    EXPECT_EQ(plan.value().video.frameRateNum, 30000);
    EXPECT_EQ(plan.value().video.frameRateDen, 1001);
    EXPECT_EQ(plan.value().video.gopSize, 18);
    EXPECT_TRUE(plan.value().video.repeatFramesToKeepDuration);

    settings.keepDuration = false;
    EXPECT_FALSE(planOutput(settings).value().video.repeatFramesToKeepDuration);

    settings.tvSystem = TvSystem::Pal;
    settings.keepDuration = true;
    plan = planOutput(settings);
    // PAL runs at a whole 25 frames a second and needs no repeated frames even when the duration
    // is kept.
    EXPECT_EQ(plan.value().video.frameRateNum, 25);
    EXPECT_EQ(plan.value().video.frameRateDen, 1);
    EXPECT_FALSE(plan.value().video.repeatFramesToKeepDuration);
}

TEST(ConversionOutputPlan, BitRateLimitsBoundTheRateThePictureAsksFor)
{
    ConversionSettings settings = discSettings(FormatPreset::Dvd, {1920, 1080}, {320, 176});
    // Rate the small 320x176 picture asks for with no limits.
    const qint64 unbounded = planOutput(settings).value().video.bitRate;
    settings.bitRateLimits = BitRateLimits{99999, 2500, 100000};
    const VideoStreamPlan bounded = planOutput(settings).value().video;
    // The second limit, 2500, times 1000 acts as a floor: the bounded rate is the larger of the
    // unbounded rate and 2 500 000.
    EXPECT_EQ(bounded.bitRate, std::max<qint64>(unbounded, 2500000));
    EXPECT_GE(bounded.maxRate, bounded.bitRate);

    settings.bitRateLimits = BitRateLimits{3000, 1000, 3500};
    settings.outputSize = QSize(1920, 1080);
    const VideoStreamPlan capped = planOutput(settings).value().video;
    // At 1920x1080 the picture asks for more than the limits allow, so the rate stops at 3000 ×
    // 1000 and the maximum rate at 3500 × 1000.
    EXPECT_EQ(capped.bitRate, 3000000);
    EXPECT_EQ(capped.maxRate, 3500000);
}

TEST(ConversionOutputPlan, DiscStreamsShowTheCanvasShape)
{
    const VideoStreamPlan video = planOutput(discSettings(FormatPreset::Dvd, {1920, 1080}, {800, 480})).value().video;
    // 800 x 480 pictures of a 16:9 canvas: pixels 16:15 wide.
    EXPECT_EQ(video.sampleAspectNum, 16);
    // Traced: (16/9) / (800/480) = (16/9) / (5/3) = 16/15.
    EXPECT_EQ(video.sampleAspectDen, 15);
}

TEST(ConversionOutputPlan, PicturesAreNumberedFromTheGivenFirstName)
{
    ConversionSettings settings;
    settings.videoFileName = QStringLiteral("/out/album/01.JPG");
    const PictureSequencePlan pictures = planOutput(settings).value().pictures;
    // The number in the given name (01) plus the index, zero-padded to the width. So 98 gives 99,
    // and 999 gives 1000, which grows past width 3.
    EXPECT_EQ(pictures.fileName(0, 2), "/out/album/01.JPG");
    EXPECT_EQ(pictures.fileName(98, 2), "/out/album/99.JPG");
    EXPECT_EQ(pictures.fileName(8, 3), "/out/album/009.JPG");
    EXPECT_EQ(pictures.fileName(999, 3), "/out/album/1000.JPG");
    // The width of the largest number, never under two digits.
    EXPECT_EQ(pictures.widthFor(0), 2);
    EXPECT_EQ(pictures.widthFor(9), 2);
    EXPECT_EQ(pictures.widthFor(99), 2);
    EXPECT_EQ(pictures.widthFor(100), 3);
    EXPECT_EQ(pictures.widthFor(1000), 4);

    settings.videoFileName = QStringLiteral("/out/frame_0007.bmp");
    const PictureSequencePlan named = planOutput(settings).value().pictures;
    // The prefix and the given name's four digits are kept even though widthFor(1) is small, and
    // index 3 counts on from 7 to 0010.
    EXPECT_EQ(named.fileName(0, named.widthFor(1)), "/out/frame_0007.bmp");
    EXPECT_EQ(named.fileName(3, named.widthFor(4)), "/out/frame_0010.bmp");
    // Traced: the largest number is 7 + 9993 - 1 = 9999, which has four digits, while 9994
    // pictures reach 10000, which has five.
    EXPECT_EQ(named.widthFor(9993), 4);
    EXPECT_EQ(named.widthFor(9994), 5);
}

TEST(ConversionOutputPlan, RejectsWhatItCannotWrite)
{
    ConversionSettings settings;
    // Default settings have no video file name.
    EXPECT_FALSE(planOutput(settings).ok());  // no file name

    settings.videoFileName = QStringLiteral("/out/album.mkv");
    const auto unknown = planOutput(settings);
    ASSERT_FALSE(unknown.ok());
    // The error names the file it refuses.
    EXPECT_TRUE(unknown.error().contains("album.mkv"));

    settings = discSettings(FormatPreset::Dvd, {1920, 1080}, {});
    settings.audioFileName = QStringLiteral("/out/other.mp2");
    // A disc plan refuses a separate audio file but accepts the video file's own name.
    EXPECT_FALSE(planOutput(settings).ok());
    settings.audioFileName = settings.videoFileName;
    EXPECT_TRUE(planOutput(settings).ok());
}

}  // namespace
}  // namespace xc
