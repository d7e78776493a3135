/*
 * Reads an intro video for the album. probeIntroVideo measures its length in album frames at 25
 * per second, its shown size and whether it has sound. IntroVideoReader then gives one canvas
 * picture per album frame. Both open the file through openVideo. The reader's State holds the
 * demuxer, the decoder and one decoded picture read ahead. Each picture is scaled with its aspect
 * kept and centred on a black canvas, and the last one stays on show after the video ends.
 */
#include "media/intro_video.h"

#include "media/colour_description.h"
#include "media/ffmpeg_utils.h"

#include <QFileInfo>
#include <QPainter>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <cmath>

namespace xc {

namespace {

using ffmpeg::CodecContextPtr;
using ffmpeg::FramePtr;
using ffmpeg::PacketPtr;
using ffmpeg::ScaleContextPtr;

QString unreadableMessage(const QString& path)
{
    return QStringLiteral("无法读取片头视频文件：%1").arg(QFileInfo(path).fileName());
}

using OpenedVideo = ffmpeg::OpenedInput;

// Every failure, including a stream that is only an attached picture, gives the same unreadable
// message.
Result<OpenedVideo> openVideo(const QString& path)
{
    std::optional<OpenedVideo> video = ffmpeg::openInputStream(path, AVMEDIA_TYPE_VIDEO);
    // A cover picture in a song is not a video.
    if (!video || (video->format->streams[video->stream]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return Result<OpenedVideo>::failure(unreadableMessage(path));
    return Result<OpenedVideo>::success(std::move(*video));
}

// The stream's own duration in its time base comes first, then the container's in AV_TIME_BASE
// units. The result is 0 when neither is known, which probeIntroVideo rejects. E.g. a duration of
// 90000 at time base 1/90000 gives 1.0 s.
double durationSeconds(const AVFormatContext& format, const AVStream& stream)
{
    if (stream.duration > 0 && stream.duration != AV_NOPTS_VALUE)
        return double(stream.duration) * av_q2d(stream.time_base);
    if (format.duration > 0 && format.duration != AV_NOPTS_VALUE)
        return double(format.duration) / AV_TIME_BASE;
    return 0;
}

// The width is stretched by the sample aspect ratio and the height is kept: 720×576 at 16:15 gives
// 768×576. An unknown or zero aspect counts as square pixels.
QSize shownSize(const AVStream& stream)
{
    const AVCodecParameters& codec = *stream.codecpar;
    const AVRational aspect = av_guess_sample_aspect_ratio(nullptr, const_cast<AVStream*>(&stream), nullptr);
    const double stretch = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0;
    return QSize(int(std::lround(codec.width * stretch)), codec.height);
}

}  // namespace

Result<IntroVideoInfo> probeIntroVideo(const QString& path)
{
    Result<OpenedVideo> video = openVideo(path);
    if (!video.ok())
        return Result<IntroVideoInfo>::failure(video.error());
    const AVFormatContext& format = *video.value().format;
    const AVStream& stream = *format.streams[video.value().stream];
    IntroVideoInfo info;
    // The count is rounded to the nearest album frame: 3.5 s gives 87.5, which becomes 88.
    info.albumFrames = std::llround(durationSeconds(format, stream) * 25.0);
    info.size = shownSize(stream);
    info.hasSound = av_find_best_stream(video.value().format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    // A video under 0.02 s rounds to 0 frames. That, an unknown duration or an empty size makes it
    // unreadable.
    if (info.albumFrames <= 0 || info.size.isEmpty())
        return Result<IntroVideoInfo>::failure(unreadableMessage(path));
    return Result<IntroVideoInfo>::success(info);
}

struct IntroVideoReader::State {
    OpenedVideo video;
    CodecContextPtr decoder;
    PacketPtr packet{av_packet_alloc()};
    FramePtr decoded{av_frame_alloc()};
    ScaleContextPtr scaler;
    QSize canvas;
    QRect placement;       // the picture's place on the canvas
    QImage picture;        // the canvas on show
    bool pending = false;  // `decoded` holds a picture not shown yet
    bool ended = false;
    // Counts calls to nextFrame; album frame n falls at n / 25 seconds.
    qint64 albumFrame = 0;

    bool decodeNext();
    void show(const AVFrame& frame);
};

// The next picture of the video into `decoded`; false at its end.
bool IntroVideoReader::State::decodeNext()
{
    for (;;) {
        const int received = avcodec_receive_frame(decoder.get(), decoded.get());
        if (received == 0)
            return true;
        if (received == AVERROR_EOF)
            return false;
        const int read = av_read_frame(video.format.get(), packet.get());
        // At the end of the file, or on a read error, the decoder is put into draining. Later
        // receive calls hand back the pictures it still holds and then AVERROR_EOF, which ends the
        // loop.
        if (read < 0) {
            avcodec_send_packet(decoder.get(), nullptr);  // drains what the decoder still holds
            continue;
        }
        if (packet->stream_index == video.stream)
            avcodec_send_packet(decoder.get(), packet.get());  // a damaged packet is skipped
        av_packet_unref(packet.get());
    }
}

void IntroVideoReader::State::show(const AVFrame& frame)
{
    // The old context goes to sws_getCachedContext, which keeps it while size and format match.
    // When scaler ends up empty, the canvas is left as it was.
    scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height, AVPixelFormat(frame.format),
                                      placement.width(), placement.height(), AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr,
                                      nullptr));
    if (!scaler)
        return;
    // Read by the video's own colour description, not as every picture were BT.601.
    ffmpeg::describeYuvSide(scaler.get(), ffmpeg::YuvSide::Source,
                            ffmpeg::matrixToRead(frame.colorspace, QSize(frame.width, frame.height)), frame.color_range);
    // The scaled picture covers only the placement; the margins keep the black fill from open.
    QImage scaled(placement.size(), QImage::Format_RGB32);
    uint8_t* planes[4] = {scaled.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(scaled.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    QPainter(&picture).drawImage(placement.topLeft(), scaled);
}

Result<std::unique_ptr<IntroVideoReader>> IntroVideoReader::open(const QString& path, QSize canvas)
{
    using Opened = Result<std::unique_ptr<IntroVideoReader>>;
    Result<OpenedVideo> video = openVideo(path);
    if (!video.ok())
        return Opened::failure(video.error());
    auto state = std::make_unique<State>();
    state->video = std::move(video.value());
    const AVStream& stream = *state->video.format->streams[state->video.stream];
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    state->decoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!state->decoder || !state->packet || !state->decoded
        || avcodec_parameters_to_context(state->decoder.get(), stream.codecpar) < 0
        || avcodec_open2(state->decoder.get(), codec, nullptr) < 0)
        return Opened::failure(unreadableMessage(path));
    state->canvas = canvas;
    // The picture is fitted inside the canvas and is at least 2×2. E.g. 768×576 on 1920×1080
    // becomes 1440×1080, placed at x = 240, y = 0.
    const QSize fitted = shownSize(stream).scaled(canvas, Qt::KeepAspectRatio).expandedTo(QSize(2, 2));
    state->placement = QRect(QPoint((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2), fitted);
    state->picture = QImage(canvas, QImage::Format_RGB32);
    state->picture.fill(Qt::black);
    // The first picture is decoded here, so a file with nothing decodable fails at open and does
    // not give only black frames.
    state->pending = state->decodeNext();
    if (!state->pending)
        return Opened::failure(unreadableMessage(path));
    return Opened::success(std::unique_ptr<IntroVideoReader>(new IntroVideoReader(std::move(state))));
}

IntroVideoReader::IntroVideoReader(std::unique_ptr<State> state) : d(std::move(state)) {}

IntroVideoReader::~IntroVideoReader() = default;

const QImage& IntroVideoReader::nextFrame()
{
    const AVStream& stream = *d->video.format->streams[d->video.stream];
    // Timestamps count from the stream's start, so a first picture stamped late still falls at
    // moment 0.
    const int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    // Every picture due by this album frame's moment is taken; the last one is shown.
    const double moment = double(d->albumFrame++) / 25.0;
    // Every due picture passes through show in turn, and a picture without a timestamp counts as
    // due now. The 1 ms margin keeps rounding from delaying a picture by one album frame. E.g. at
    // 30 fps, album frame 1 (0.04 s) takes the pictures at 0 and 0.033 s and shows the second.
    while (d->pending) {
        const int64_t pts = d->decoded->best_effort_timestamp;
        const double at = pts == AV_NOPTS_VALUE ? moment : double(pts - start) * av_q2d(stream.time_base);
        if (at > moment + 0.001)
            break;
        d->show(*d->decoded);
        d->pending = d->decodeNext();
    }
    return d->picture;
}

}  // namespace xc
