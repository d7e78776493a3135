/*
 * Drives ConversionLibrary end to end. A job lists frame names and songs and sets the output kind,
 * sizes and callbacks; convert() then encodes the frames the video callback draws, with the
 * decoded songs, into one video file or a numbered picture sequence. Each written file is probed
 * for codecs, sizes, frame rates and frame counts, and sound length is compared with picture
 * length. The tests also check byte-identical reruns, abort and failure handling, and the thread
 * and order of callbacks. Encoder and muxer log lines captured during convert() must be empty.
 */
#include "media/conversion_library.h"
#include "tests/conversion/media_probe.h"
#include "tests/support/test_tree.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace xc {
namespace {

using test::FfmpegLogCapture;
using test::ProbedFile;
using test::probeFile;

// Together the two songs last 1.2 + 0.8 = 2.0 seconds, the kSongsSeconds that sound lengths are
// checked against.
QString songA() { return test::sourcePath(QStringLiteral("tests/conversion/data/song_a.mp3")); }  // 1.2 s, 44.1 kHz stereo
QString songB() { return test::sourcePath(QStringLiteral("tests/conversion/data/song_b.mp3")); }  // 0.8 s, 22.05 kHz mono
constexpr double kSongsSeconds = 2.0;

// A composed album frame as the render hands it over: the full canvas, a colour per frame.
QImage albumFrame(int index)
{
    // 1920×1080 matches the frame format configure declares; the hue steps 17 degrees per frame,
    // so neighbouring frames differ.
    QImage frame(1920, 1080, QImage::Format_ARGB32);
    frame.fill(QColor::fromHsv(index * 17 % 360, 200, 220));
    return frame;
}

const QImage& noiseFrame()
{
    // Built once on first use and shared. A linear congruential generator seeded with 12345 gives
    // each pixel the top 24 bits of its state with full alpha, so the picture is the same in every
    // run but compresses poorly.
    static const QImage noise = [] {
        QImage image(320, 176, QImage::Format_RGB32);
        quint32 state = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xff000000u | (state >> 8);
            }
        }
        return image;
    }();
    return noise;
}

// The settings of one conversion. The defaults are 30 frames at 320×176 drawn from 1920×1080
// frames, both songs, duration kept, sound cut to the picture and a bit rate limit. Without a
// preset the output kind follows the file extension, as the AVI and MP4 cases show.
struct Job {
    std::optional<FormatPreset> preset;
    TvSystem tv = TvSystem::Pal;
    QString fileName;
    int frames = 30;
    QSize outputSize{320, 176};
    QSize frameFormat{1920, 1080};
    bool keepDuration = true;
    bool truncate = true;
    bool limitBitRate = true;
    QStringList songs{songA(), songB()};
};

// Lists one frame name per frame and every song, then applies the settings. The frame names are
// not read as files, because the video callback always fills the frame with albumFrame. Without a
// preset only the TV system is set, and video and sound share one file name.
void configure(ConversionLibrary& library, const Job& job)
{
    for (int i = 0; i < job.frames; ++i)
        library.addToList(ConversionLibrary::ListKind::FrameFile, QStringLiteral("frame_%1.rar").arg(i));
    for (const QString& song : job.songs)
        library.addToList(ConversionLibrary::ListKind::AudioFile, song);
    if (job.preset)
        library.setFormatPreset(*job.preset, job.tv);
    else
        library.setTvSystem(job.tv);
    library.setKeepDuration(job.keepDuration);
    library.setTruncateAudioToVideo(job.truncate);
    // A default QSize is invalid, so a job can leave the frame format unset and skip this call.
    if (job.frameFormat.isValid())
        library.setVideoFormat(job.frameFormat.width(), job.frameFormat.height(), 32);
    library.setOutputSize(job.outputSize.width(), job.outputSize.height());
    if (job.limitBitRate)
        library.setVideoBitRate(99999, 2500, 100000);
    library.setVideoFileName(job.fileName);
    library.setAudioFileName(job.fileName);
    library.setVideoFunction([](int index, const QString&, QImage& frame) { frame = albumFrame(index); });
}

// What the encoders and the muxer said while writing. The song decoder's notes on the MP3
// input's timestamps are not about the output and are left out.
QStringList outputMessages(const QStringList& messages)
{
    QStringList kept;
    for (const QString& message : messages) {
        // Lines from the MP3 decoder begin with "[mp3float"; every other line is kept.
        if (!message.startsWith(QLatin1String("[mp3float")))
            kept.append(message);
    }
    return kept;
}

ConversionResult run(const Job& job, QStringList* encodeMessages = nullptr)
{
    ConversionLibrary library;
    configure(library, job);
    // Created just before convert(), so only this conversion's messages are collected.
    FfmpegLogCapture log;
    ConversionResult result = library.convert();
    if (encodeMessages != nullptr)
        *encodeMessages = outputMessages(log.messages());
    return result;
}

// Keeps the album's length at 25 frames a second when converting to 30000/1001, which needs frames
// × 1200/1001, rounded up by the added 1000: 30 album frames give (36000 + 1000) / 1001 = 36.
qint64 ntscFramesFor(qint64 albumFrames)
{
    return (albumFrames * 1200 + 1000) / 1001;
}

// One output kind: preset or none, TV system, whether NTSC keeps the album's duration, the file
// extension, and the codecs and sample rate the probe must find.
struct KindCase {
    const char* name;
    std::optional<FormatPreset> preset;
    TvSystem tv;
    bool keepDuration;
    const char* extension;
    const char* videoCodec;
    const char* audioCodec;
    int sampleRate;
};

class ConversionKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ConversionKinds, WritesAStreamThatProbesCleanWithTheBudgetAndTheCutSound)
{
    const KindCase& c = GetParam();
    QTemporaryDir dir;
    Job job;
    job.preset = c.preset;
    job.tv = c.tv;
    job.keepDuration = c.keepDuration;
    job.fileName = dir.filePath(QStringLiteral("album.") + c.extension);
    QStringList encodeMessages;
    const ConversionResult result = run(job, &encodeMessages);
    ASSERT_EQ(result.outcome, ConversionOutcome::Completed) << result.error.toStdString();
    EXPECT_EQ(result.albumFrames, job.frames);
    EXPECT_TRUE(encodeMessages.isEmpty()) << encodeMessages.join('\n').toStdString();

    const ProbedFile probed = probeFile(job.fileName);
    ASSERT_TRUE(probed.opened);
    EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
    ASSERT_EQ(probed.streams.size(), 2u);
    const test::ProbedStream* video = probed.stream("video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->codec, c.videoCodec);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 176);
    const bool ntsc = c.tv == TvSystem::Ntsc;
    // PAL is 25/1 frames a second; NTSC is 30000/1001.
    EXPECT_EQ(video->frameRateNum, ntsc ? 30000 : 25);
    EXPECT_EQ(video->frameRateDen, ntsc ? 1001 : 1);
    // With keepDuration false, NTSC writes one video frame per album frame, as
    // DvdNtscFrameForFrame checks.
    const qint64 expectedFrames = ntsc && c.keepDuration ? ntscFramesFor(job.frames) : job.frames;
    EXPECT_EQ(video->decodedFrames, expectedFrames);

    const test::ProbedStream* audio = probed.stream("audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->codec, c.audioCodec);
    EXPECT_EQ(audio->sampleRate, c.sampleRate);
    // The songs, one of them mono at 22.05 kHz, come out as two channels at the kind's rate.
    EXPECT_EQ(audio->channels, 2);
    // The songs (2 s) are cut at the end of the video, give or take the codec's last frame.
    const double videoSeconds = double(expectedFrames) * (ntsc ? 1001.0 / 30000 : 1.0 / 25);
    EXPECT_NEAR(audio->audioSeconds(), videoSeconds, 0.08);
    // result.samples counts output samples, so it must match the picture length within a
    // millisecond.
    EXPECT_NEAR(double(result.samples) / c.sampleRate, videoSeconds, 0.001);
}

// Eleven kinds: VCD, SVCD and DVD presets in both TV systems, DVD NTSC once more frame for frame,
// and AVI and MP4 chosen by extension; the name field names each instance.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ConversionKinds,
    ::testing::Values(KindCase{"VcdPal", FormatPreset::Vcd, TvSystem::Pal, true, "mpg", "mpeg1video", "mp2", 44100},
                      KindCase{"VcdNtsc", FormatPreset::Vcd, TvSystem::Ntsc, true, "mpg", "mpeg1video", "mp2", 44100},
                      KindCase{"SvcdPal", FormatPreset::Svcd, TvSystem::Pal, true, "mpg", "mpeg2video", "mp2", 44100},
                      KindCase{"SvcdNtsc", FormatPreset::Svcd, TvSystem::Ntsc, true, "mpg", "mpeg2video", "mp2", 44100},
                      KindCase{"DvdPal", FormatPreset::Dvd, TvSystem::Pal, true, "mpg", "mpeg2video", "ac3", 48000},
                      KindCase{"DvdNtsc", FormatPreset::Dvd, TvSystem::Ntsc, true, "mpg", "mpeg2video", "ac3", 48000},
                      KindCase{"DvdNtscFrameForFrame", FormatPreset::Dvd, TvSystem::Ntsc, false, "mpg", "mpeg2video", "ac3", 48000},
                      KindCase{"AviPal", std::nullopt, TvSystem::Pal, true, "avi", "mpeg4", "mp3", 44100},
                      KindCase{"AviNtsc", std::nullopt, TvSystem::Ntsc, true, "avi", "mpeg4", "mp3", 44100},
                      KindCase{"Mp4Pal", std::nullopt, TvSystem::Pal, true, "mp4", "h264", "aac", 48000},
                      KindCase{"Mp4Ntsc", std::nullopt, TvSystem::Ntsc, true, "mp4", "h264", "aac", 48000}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

TEST(ConversionLibrary, FullSizeDiscPicturesProbeClean)
{
    // The standard rates and buffers do not carry HD pictures; the streams must still be valid.
    for (FormatPreset preset : {FormatPreset::Vcd, FormatPreset::Svcd, FormatPreset::Dvd}) {
        QTemporaryDir dir;
        Job job;
        job.preset = preset;
        job.frames = 20;
        // Larger than the disc standard sizes: 1280×720 for VCD and 1920×1080 for the others, with
        // frames drawn at the output size.
        job.outputSize = preset == FormatPreset::Vcd ? QSize(1280, 720) : QSize(1920, 1080);
        job.frameFormat = job.outputSize;
        job.fileName = dir.filePath(QStringLiteral("album.mpg"));
        QStringList encodeMessages;
        const ConversionResult result = run(job, &encodeMessages);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(encodeMessages.isEmpty()) << encodeMessages.join('\n').toStdString();
        const ProbedFile probed = probeFile(job.fileName);
        EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
        ASSERT_NE(probed.stream("video"), nullptr);
        EXPECT_EQ(probed.stream("video")->width, job.outputSize.width());
        EXPECT_EQ(probed.stream("video")->height, job.outputSize.height());
        EXPECT_EQ(probed.stream("video")->decodedFrames, 20);
    }
}

TEST(ConversionLibrary, DiscStandardSizesAndRatesProbeClean)
{
    // Without limits a small VCD picture gets the disc's own constant rate and mux rate.
    QTemporaryDir dir;
    Job job;
    job.preset = FormatPreset::Vcd;
    job.outputSize = QSize(352, 288);
    // limitBitRate false skips the setVideoBitRate call in configure.
    job.limitBitRate = false;
    job.fileName = dir.filePath(QStringLiteral("standard.mpg"));
    QStringList encodeMessages;
    ASSERT_TRUE(run(job, &encodeMessages).ok());
    EXPECT_TRUE(encodeMessages.isEmpty()) << encodeMessages.join('\n').toStdString();
    const ProbedFile probed = probeFile(job.fileName);
    EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
    EXPECT_EQ(probed.stream("video")->decodedFrames, 30);
}

TEST(ConversionLibrary, TheSameAlbumGivesTheSameBytes)
{
    // Encoding on a second thread must not make the output depend on timing.
    QTemporaryDir dir;
    QByteArray outputs[2];
    // Two runs with identical jobs except the file name; NTSC DVD adds the 30 to 36 frame
    // conversion.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Job job;
        job.preset = FormatPreset::Dvd;
        job.tv = TvSystem::Ntsc;
        job.fileName = dir.filePath(QStringLiteral("same_%1.mpg").arg(attempt));
        ASSERT_TRUE(run(job).ok());
        QFile file(job.fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        outputs[attempt] = file.readAll();
    }
    EXPECT_FALSE(outputs[0].isEmpty());
    EXPECT_TRUE(outputs[0] == outputs[1]);
}

TEST(ConversionLibrary, SoundRunsToTheSongsEndUnlessCut)
{
    QTemporaryDir dir;
    Job whole;
    whole.preset = FormatPreset::Dvd;
    whole.truncate = false;
    whole.fileName = dir.filePath(QStringLiteral("whole.mpg"));
    ASSERT_TRUE(run(whole).ok());
    const ProbedFile wholeProbe = probeFile(whole.fileName);
    ASSERT_NE(wholeProbe.stream("audio"), nullptr);
    // Uncut, the sound runs the full 2 s while the picture stays 30 frames, 1.2 s.
    EXPECT_NEAR(wholeProbe.stream("audio")->audioSeconds(), kSongsSeconds, 0.05);
    EXPECT_EQ(wholeProbe.stream("video")->decodedFrames, 30);

    // Songs shorter than the video: silence carries the sound to the end of the picture, cut or not.
    for (const bool truncate : {true, false}) {
        Job longVideo = whole;
        longVideo.truncate = truncate;
        // 75 frames at 25 a second last 3.0 s, longer than the 2 s of songs, so the sound reaches
        // 3.0 s with or without truncate.
        longVideo.frames = 75;
        longVideo.fileName = dir.filePath(QStringLiteral("long_%1.mpg").arg(truncate));
        ASSERT_TRUE(run(longVideo).ok());
        const ProbedFile longProbe = probeFile(longVideo.fileName);
        EXPECT_TRUE(longProbe.messages.isEmpty()) << longProbe.messages.join('\n').toStdString();
        EXPECT_EQ(longProbe.stream("video")->decodedFrames, 75);
        EXPECT_NEAR(longProbe.stream("audio")->audioSeconds(), 3.0, 0.05) << "truncate " << truncate;
    }

    // No songs: a video without sound.
    Job silent = whole;
    silent.songs.clear();
    silent.fileName = dir.filePath(QStringLiteral("silent.mpg"));
    ASSERT_TRUE(run(silent).ok());
    const ProbedFile silentProbe = probeFile(silent.fileName);
    // With no songs no audio stream is written at all.
    EXPECT_EQ(silentProbe.stream("audio"), nullptr);
    EXPECT_EQ(silentProbe.stream("video")->decodedFrames, 30);
}

TEST(ConversionLibrary, SampleCountIsTheDecodedSongsAtTheOutputRate)
{
    ConversionLibrary library;
    library.addToList(ConversionLibrary::ListKind::AudioFile, songA());
    library.addToList(ConversionLibrary::ListKind::AudioFile, songB());
    // Before any preset the count is at 44.1 kHz, about 88200 samples, and the DVD preset makes it
    // about 96000 at 48 kHz. A song that cannot be opened adds nothing, and with no frame files
    // the frame count is 0.
    EXPECT_NEAR(double(library.sampleCount()), kSongsSeconds * 44100, 2);
    library.setFormatPreset(FormatPreset::Dvd, TvSystem::Pal);
    EXPECT_NEAR(double(library.sampleCount()), kSongsSeconds * 48000, 2);
    library.addToList(ConversionLibrary::ListKind::AudioFile, QStringLiteral("/nonexistent/song.mp3"));
    EXPECT_NEAR(double(library.sampleCount()), kSongsSeconds * 48000, 2);
    EXPECT_EQ(library.frameCount(), 0);
}

// firstName is the first output name without extension; first and last are the names the sequence
// must start and end with.
struct SequenceCase {
    const char* firstName;
    int frames;
    const char* first;  // the expected names, without the extension
    const char* last;
};

// Every name of a sequence has the width of its largest number, so a name sort is the frame
// order and "%03d" patterns read it.
TEST(ConversionLibrary, PictureSequenceNamesShareOneWidth)
{
    // The number at the end of firstName starts the count, and the width grows to fit the last
    // number. "98" with 4 frames runs 098 to 101, and "01" with 101 frames becomes 001 to 101,
    // while 99 frames stay two digits. frame_0007 keeps its prefix and width up to frame_0010.
    for (const SequenceCase c : {SequenceCase{"01", 3, "01", "03"}, SequenceCase{"01", 99, "01", "99"},
                                 SequenceCase{"01", 101, "001", "101"}, SequenceCase{"98", 4, "098", "101"},
                                 SequenceCase{"frame_0007", 4, "frame_0007", "frame_0010"}}) {
        for (const char* format : {"JPG", "BMP", "TGA", "PCX"}) {
            SCOPED_TRACE(std::string(c.firstName) + " × " + std::to_string(c.frames) + " " + format);
            QTemporaryDir dir;
            Job job;
            job.frames = c.frames;
            job.outputSize = {32, 16};
            // With no songs only pictures are written, so the folder holds exactly one file per
            // frame.
            job.songs.clear();
            const QString ext = QLatin1Char('.') + QString::fromLatin1(format);
            job.fileName = dir.filePath(QString::fromLatin1(c.firstName) + ext);
            const ConversionResult result = run(job);
            ASSERT_TRUE(result.ok()) << result.error.toStdString();
            const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
            ASSERT_EQ(written.size(), c.frames);
            EXPECT_EQ(written.first(), QString::fromLatin1(c.first) + ext);
            EXPECT_EQ(written.last(), QString::fromLatin1(c.last) + ext);
            for (const QString& name : written)
                EXPECT_EQ(name.size(), written.first().size()) << name.toStdString();
            // Each picture must decode as one 32-pixel-wide frame.
            const ProbedFile picture = probeFile(dir.filePath(written.last()));
            ASSERT_NE(picture.stream("video"), nullptr);
            EXPECT_EQ(picture.stream("video")->width, 32);
            EXPECT_EQ(picture.stream("video")->decodedFrames, 1);
        }
    }
}

TEST(ConversionLibrary, PicturesKeepTheFrameColours)
{
    // Catches byte-order mix-ups between Qt's ARGB words and the encoders' layouts.
    for (const char* format : {"JPG", "BMP"}) {
        QTemporaryDir dir;
        ConversionLibrary library;
        library.addToList(ConversionLibrary::ListKind::FrameFile, QStringLiteral("only"));
        library.setOutputSize(320, 176);
        library.setVideoFileName(dir.filePath(QStringLiteral("01.") + format));
        library.setVideoFunction([](int, const QString&, QImage& frame) {
            // A solid frame whose three channels all differ, so a swap of red and blue or a
            // shifted byte shows.
            frame = QImage(1920, 1080, QImage::Format_RGB32);
            frame.fill(QColor(220, 30, 40));
        });
        ASSERT_TRUE(library.convert().ok());
        const QImage picture(dir.filePath(QStringLiteral("01.") + format));
        ASSERT_FALSE(picture.isNull()) << format;
        // The centre of the 320×176 output; 6 levels allow for JPEG's lossy coding.
        const QColor centre = picture.pixelColor(160, 88);
        EXPECT_NEAR(centre.red(), 220, 6) << format;
        EXPECT_NEAR(centre.green(), 30, 6) << format;
        EXPECT_NEAR(centre.blue(), 40, 6) << format;
    }
}

TEST(ConversionLibrary, ReadsFrameFilesWhenTheVideoFunctionLeavesTheFrameEmpty)
{
    QTemporaryDir dir;
    ConversionLibrary library;
    for (int i = 0; i < 3; ++i) {
        const QString name = dir.filePath(QStringLiteral("frame_%1.png").arg(i));
        ASSERT_TRUE(albumFrame(i).scaled(640, 360).save(name, "PNG"));
        library.addToList(ConversionLibrary::ListKind::FrameFile, name);
    }
    library.setFormatPreset(FormatPreset::Dvd, TvSystem::Pal);
    library.setOutputSize(320, 176);
    const QString output = dir.filePath(QStringLiteral("files.mpg"));
    library.setVideoFileName(output);
    int calls = 0;
    // The callback leaves frame untouched, so convert() reads each listed PNG instead, and the
    // callback is still called once per frame.
    library.setVideoFunction([&calls](int, const QString&, QImage&) { ++calls; });
    ASSERT_TRUE(library.convert().ok()) << library.errorText().toStdString();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(probeFile(output).stream("video")->decodedFrames, 3);

    // The same library then runs again with one more frame file that does not exist, and must fail
    // naming it.
    library.addToList(ConversionLibrary::ListKind::FrameFile, dir.filePath(QStringLiteral("missing.png")));
    const ConversionResult missing = library.convert();
    EXPECT_EQ(missing.outcome, ConversionOutcome::Failed);
    EXPECT_TRUE(missing.error.contains("missing.png")) << missing.error.toStdString();
}

TEST(ConversionLibrary, AbortFromTheVideoFunctionStopsAndClosesTheOutput)
{
    QTemporaryDir dir;
    ConversionLibrary library;
    Job job;
    job.preset = FormatPreset::Dvd;
    job.frames = 500;
    job.fileName = dir.filePath(QStringLiteral("stopped.mpg"));
    configure(library, job);
    int calls = 0;
    // abort() is called during frame 10, so indexes 0 to 10 are requested, 11 calls, and frame 10
    // need not be written.
    library.setVideoFunction([&](int index, const QString&, QImage& frame) {
        ++calls;
        frame = albumFrame(index);
        if (index == 10)
            library.abort();
    });
    const ConversionResult result = library.convert();
    EXPECT_EQ(result.outcome, ConversionOutcome::Aborted);
    // An abort is not an error.
    EXPECT_FALSE(library.hasError());
    EXPECT_EQ(calls, 11);
    EXPECT_LE(result.albumFrames, 10);
    // The stopped file is still closed as a readable stream whose frame count equals albumFrames,
    // with sound under 0.5 s, near the 0.4 s of ten frames.
    const ProbedFile probed = probeFile(job.fileName);
    ASSERT_TRUE(probed.opened);
    ASSERT_NE(probed.stream("video"), nullptr);
    EXPECT_EQ(probed.stream("video")->decodedFrames, result.albumFrames);
    EXPECT_LT(probed.stream("audio")->audioSeconds(), 0.5);

    // The next conversion starts afresh.
    library.setVideoFunction([](int index, const QString&, QImage& frame) { frame = albumFrame(index); });
    // Only the frame list is emptied; the songs from configure stay.
    library.clearList(ConversionLibrary::ListKind::FrameFile);
    library.addToList(ConversionLibrary::ListKind::FrameFile, QStringLiteral("one"));
    EXPECT_TRUE(library.convert().ok());
}

TEST(ConversionLibrary, FailuresReachTheErrorCallbackWithAClearText)
{
    QTemporaryDir dir;
    // A real song copied ahead of the broken file, so the error must name broken.mp3, not the
    // first song.
    QFile::copy(songA(), dir.filePath(QStringLiteral("ok.mp3")));
    QFile bad(dir.filePath(QStringLiteral("broken.mp3")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a song");
    bad.close();

    struct Case {
        const char* name;
        QString fileName;
        QStringList songs;
        const char* expectedText;
    };
    // The cases are a folder that does not exist, /dev/full, whose writes fail as on a full disk,
    // a file that is not MP3 data, and a picture sequence into a missing folder. Each message must
    // contain its path or the disk-full text.
    const Case cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("no/such/folder/album.mpg")), {}, "album.mpg"},
        {"disk full", QStringLiteral("/dev/full"), {}, "磁盘空间不足"},
        {"broken song", dir.filePath(QStringLiteral("album.mpg")), {dir.filePath("ok.mp3"), bad.fileName()}, "broken.mp3"},
        {"missing picture folder", dir.filePath(QStringLiteral("nowhere/01.JPG")), {}, "01.JPG"},
    };
    for (const Case& c : cases) {
        ConversionLibrary library;
        Job job;
        // Only the picture case runs without a preset, so its .JPG extension selects a picture
        // sequence.
        job.preset = QString(c.name).contains("picture") ? std::nullopt : std::optional(FormatPreset::Dvd);
        // 200 frames leave room to show that a failure stops well before the end.
        job.frames = 200;
        job.songs = c.songs;
        job.fileName = c.fileName;
        configure(library, job);
        // Noise does not compress, so a full disk shows within the first frames.
        library.setVideoFunction([](int, const QString&, QImage& frame) { frame = noiseFrame(); });
        QStringList reported;
        library.setErrorFunction([&reported](const QString& text) { reported.append(text); });
        const ConversionResult result = library.convert();
        EXPECT_EQ(result.outcome, ConversionOutcome::Failed) << c.name;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.expectedText))) << c.name << ": " << result.error.toStdString();
        // The error callback is called once, with the text that convert() returns and errorText()
        // keeps.
        EXPECT_EQ(reported, QStringList{result.error}) << c.name;
        EXPECT_TRUE(library.hasError());
        EXPECT_EQ(library.errorText(), result.error);
        // A write failure stops the conversion at once rather than after the whole album.
        EXPECT_LT(result.albumFrames, job.frames) << c.name;
    }
}

TEST(ConversionLibrary, NothingToConvertWritesNothing)
{
    QTemporaryDir dir;
    ConversionLibrary library;
    library.setFormatPreset(FormatPreset::Dvd, TvSystem::Pal);
    library.setVideoFileName(dir.filePath(QStringLiteral("empty.mpg")));
    // No frame files: convert() returns NothingToConvert and creates no output file.
    EXPECT_EQ(library.convert().outcome, ConversionOutcome::NothingToConvert);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.mpg"))));
}

TEST(ConversionLibrary, CallbacksRunOnTheCallingThreadAndReportProgress)
{
    QTemporaryDir dir;
    ConversionLibrary library;
    Job job;
    // SVCD with 50 frames and both songs; every callback records whether it ran on this thread.
    job.preset = FormatPreset::Svcd;
    job.frames = 50;
    job.fileName = dir.filePath(QStringLiteral("progress.mpg"));
    configure(library, job);
    const std::thread::id caller = std::this_thread::get_id();
    bool allOnCaller = true;
    QStringList songsTold;
    QList<ConversionProgress> reports;
    library.setVideoFunction([&](int index, const QString&, QImage& frame) {
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        frame = albumFrame(index);
    });
    // The audio callback gets each song's name, in list order.
    library.setAudioFunction([&](int, const QString& name) {
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        songsTold.append(name);
    });
    library.setProgressFunction([&](const ConversionProgress& progress) {
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        reports.append(progress);
    });
    ASSERT_TRUE(library.convert().ok());
    EXPECT_TRUE(allOnCaller);
    EXPECT_EQ(songsTold, job.songs);
    ASSERT_GE(reports.size(), 4);
    // Reports start with Preparing, and the first Frame report is at frame 25. The one before last
    // is Multiplexing at 100%, and the last gives the processing time.
    EXPECT_EQ(reports.first().status, int(ConversionStatus::Preparing));
    EXPECT_EQ(reports.at(1).status, int(ConversionStatus::Frame));
    EXPECT_EQ(reports.at(1).frame, 25);
    EXPECT_EQ(reports.at(reports.size() - 2).status, int(ConversionStatus::Multiplexing));
    EXPECT_EQ(reports.at(reports.size() - 2).percent, 100);
    EXPECT_EQ(reports.last().status, int(ConversionStatus::ProcessingTime));
}

TEST(ConversionLibrary, ProgressTextsOfTheLog)
{
    struct Case {
        ConversionProgress progress;
        const char* text;
    };
    // The fifth field gives the processing time, 3725.4 s as 01:02:05 with the fraction dropped,
    // and the sixth the time left, 70.2 s as 00:01:10. Status 2 shows frame, status 3 frame,
    // sample and time left, and status 4 percent; 9 is unknown.
    const Case cases[] = {
        {{0, 0, 0, 0, 3725.4, 0}, "Processing time: 01:02:05"},
        {{1, 0, 0, 0, 0, 0}, "Preparing conversion..."},
        {{2, 12, 0, 0, 0, 0}, "Reducing colors, done frames: 12"},
        {{3, 250, 441000, 0, 10, 70.2}, "Frame: 250, Sample: 441000, Time Left: 00:01:10"},
        {{4, 0, 0, 57, 0, 0}, "Multiplexing done: 57%"},
        {{9, 0, 0, 0, 0, 0}, "Unrecognized status code"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conversionProgressText(c.progress), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace xc
