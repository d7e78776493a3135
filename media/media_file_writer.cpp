/*
 * Writes the rendered album to one media file. Each composed QImage becomes one or more YUV 4:2:0
 * video frames, and the songs with their lead-in become an audio stream. openMediaFileWriter calls
 * open, which makes the output context, the video encoder, the audio encoder (only when there are
 * songs or a lead-in), then the file and its header. writeFrame is then called once per album
 * frame and finish once at the end. Audio is written only up to the sample matching the video
 * written so far, so the two streams reach the muxer close together.
 */
#include "media/media_file_writer.h"

#include "media/colour_description.h"
#include "media/ffmpeg_utils.h"
#include "media/frame_scaler.h"
#include "media/joined_audio.h"
#include "media/mpeg4_signal_type.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <QFile>

#include <atomic>
#include <algorithm>

namespace xc {

using namespace ffmpeg;

namespace {

// Owns every FFmpeg object of one output. finish's avio_closep leaves pb null, so m_output's
// deleter closes the file only when finish never did.
class MediaFileWriter final : public FrameWriter {
public:
    // m_colours is declared before m_scaler and so is initialised first, which the scaler's
    // constructor needs.
    MediaFileWriter(const OutputPlan& plan, const QStringList& songs, bool truncateAudioToVideo)
        : m_plan(plan), m_songs(songs), m_truncateAudio(truncateAudioToVideo),
          m_colours(videoColourDescription(plan.video.size)), m_scaler(plan.video.size, AV_PIX_FMT_YUV420P, m_colours),
          m_packet(av_packet_alloc())
    {
    }

    Status open();
    Status writeFrame(const QImage& frame) override;
    Status finish(bool stoppedEarly) override;
    // Atomic, so another thread may read the progress while this one writes.
    qint64 samplesWritten() const override { return m_samplesWritten.load(); }

private:
    QString writeFailure(int code) const
    {
        return ffmpegError(QStringLiteral("无法写入输出文件“%1”").arg(m_plan.fileName), code);
    }
    Status openVideo();
    Status openAudio();
    Status openFile();
    Status addStream(AVCodecContext& encoder, AVStream*& stream);
    Status writePacket(AVPacket& packet, AVCodecContext& encoder, AVStream& stream);
    Status encodeVideo(const AVFrame* frame);
    Status encodeAudio(const AVFrame* frame);
    Status finishAudio(bool cutAtVideoEnd);
    Status writeAudioUntil(qint64 sampleLimit, bool cutAtLimit);
    Status writeSongsToTheirEnd();
    Status writeAudioFrame(qint64 samplesKept);
    qint64 videoEndInSamples() const;
    qint64 outputFramesBefore(qint64 albumFrame) const;

    OutputPlan m_plan;
    QStringList m_songs;
    bool m_truncateAudio;
    ColourDescription m_colours;
    FrameScaler m_scaler;
    PacketPtr m_packet;
    OutputContextPtr m_output;
    CodecContextPtr m_video;
    CodecContextPtr m_audio;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    // Made only by openAudio; empty when there is no audio.
    std::unique_ptr<JoinedAudio> m_songsAudio;
    FramePtr m_audioFrame;
    bool m_songsEnded = false;
    // Album frames handed to writeFrame so far.
    qint64 m_albumFrames = 0;
    // Video frames sent to the encoder; more than m_albumFrames when frames are repeated.
    qint64 m_outputFrames = 0;
    // Audio samples counted as written; a cut last frame counts only its kept samples.
    std::atomic<qint64> m_samplesWritten{0};
};

Status MediaFileWriter::open()
{
    // The libraries' progress notes (the MP4 muxer's second pass, say) are not for the user;
    // warnings and errors still reach the log.
    if (av_log_get_level() > AV_LOG_WARNING)
        av_log_set_level(AV_LOG_WARNING);
    AVFormatContext* output = nullptr;
    const QByteArray fileName = QFile::encodeName(m_plan.fileName);
    int code = avformat_alloc_output_context2(&output, nullptr, m_plan.mux.formatName.toLatin1().constData(),
                                              fileName.constData());
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("无法创建 %1 格式的输出").arg(m_plan.mux.formatName), code));
    m_output.reset(output);
    m_output->max_delay = int(m_plan.mux.maxDelayUs);
    // A packet allocation that failed in the constructor is reported here.
    if (!m_packet)
        return Status::failure(writeFailure(AVERROR(ENOMEM)));
    Status status = openVideo();
    // Without audio, m_audio stays empty, and writeFrame and finish check for that.
    if (status.ok() && (!m_songs.isEmpty() || !m_plan.leadIn.path.isEmpty()))
        status = openAudio();
    // The file and its header come last, because the header needs every stream in place.
    if (status.ok())
        status = openFile();
    return status;
}

Status MediaFileWriter::openVideo()
{
    const VideoStreamPlan& plan = m_plan.video;
    auto context = encoderContext(plan.codecName);
    if (!context.ok())
        return Status::failure(context.error());
    m_video = std::move(context.value());
    AVCodecContext& video = *m_video;
    video.width = plan.size.width();
    video.height = plan.size.height();
    video.pix_fmt = AV_PIX_FMT_YUV420P;
    // The time base is the inverse of the frame rate, so a frame's pts is its output frame number.
    // E.g. 30000/1001 fps gives 1001/30000 s per tick.
    video.time_base = AVRational{plan.frameRateDen, plan.frameRateNum};
    video.framerate = AVRational{plan.frameRateNum, plan.frameRateDen};
    video.gop_size = plan.gopSize;
    video.max_b_frames = plan.maxBFrames;
    video.bit_rate = plan.bitRate;
    video.rc_max_rate = plan.maxRate;
    video.rc_min_rate = plan.minRate;
    video.rc_buffer_size = int(plan.bufferSize);
    video.sample_aspect_ratio = AVRational{plan.sampleAspectNum, plan.sampleAspectDen};
    // Written where the codec has room for them: H.264's VUI, MPEG-2's sequence display
    // extension; MPEG-4 Part 2 headers get them as they are written. MPEG-1 has no room: players
    // read it by its size, by the same rule as ours.
    video.color_primaries = m_colours.primaries;
    video.color_trc = m_colours.transfer;
    video.colorspace = m_colours.matrix;
    video.color_range = m_colours.range;
    // One encoding thread: the frames are composed on the other core meanwhile, and slice
    // threads measured slower on two busy cores. A fixed count also keeps the output the same.
    video.thread_count = plan.threads;
    // Encoder-private options take effect only when set before avcodec_open2.
    if (plan.scanOffset)
        av_opt_set_int(video.priv_data, "scan_offset", 1, 0);
    if (!plan.encoderPreset.isEmpty())
        av_opt_set(video.priv_data, "preset", plan.encoderPreset.toLatin1().constData(), 0);
    if (!plan.x264Params.isEmpty())
        av_opt_set(video.priv_data, "x264-params", plan.x264Params.toLatin1().constData(), 0);
    if (plan.constantRateFactor > 0)
        av_opt_set_int(video.priv_data, "crf", plan.constantRateFactor, 0);
    // Formats that keep codec headers in the stream parameters get them as extradata, which the
    // encoder fills only when this flag is set before opening.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        video.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int code = avcodec_open2(&video, nullptr, nullptr);
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("无法打开视频编码器 %1").arg(plan.codecName), code));
    Status added = addStream(video, m_videoStream);
    if (!added.ok())
        return added;
    m_videoStream->sample_aspect_ratio = video.sample_aspect_ratio;
    m_videoStream->avg_frame_rate = video.framerate;
    if (!plan.codecTag.isEmpty()) {
        const QByteArray tag = plan.codecTag.toLatin1();
        // MKTAG packs the first four characters, with the first one in the lowest byte.
        m_videoStream->codecpar->codec_tag = MKTAG(tag[0], tag[1], tag[2], tag[3]);
    }
    return Status::success();
}

Status MediaFileWriter::openAudio()
{
    const AudioStreamPlan& plan = m_plan.audio;
    auto context = encoderContext(plan.codecName);
    if (!context.ok())
        return Status::failure(context.error());
    m_audio = std::move(context.value());
    AVCodecContext& audio = *m_audio;
    const AVCodec* codec = audio.codec;
    audio.sample_rate = plan.sampleRate;
    audio.bit_rate = plan.bitRate;
    // The encoder's first listed sample format is used, or 16-bit interleaved when it lists none.
    audio.sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    // One tick per sample, so an audio pts is a sample count.
    audio.time_base = AVRational{1, plan.sampleRate};
    av_channel_layout_default(&audio.ch_layout, 2);
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        audio.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(&audio, nullptr, nullptr);
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("无法打开音频编码器 %1").arg(plan.codecName), code));
    Status added = addStream(audio, m_audioStream);
    if (!added.ok())
        return added;

    m_audioFrame.reset(av_frame_alloc());
    if (!m_audioFrame)
        return Status::failure(writeFailure(AVERROR(ENOMEM)));
    m_audioFrame->format = audio.sample_fmt;
    m_audioFrame->sample_rate = audio.sample_rate;
    // An encoder with a fixed frame size must get frames of exactly that size. One that reports 0
    // gets 1152 samples per frame.
    m_audioFrame->nb_samples = audio.frame_size > 0 ? audio.frame_size : 1152;
    code = av_channel_layout_copy(&m_audioFrame->ch_layout, &audio.ch_layout);
    if (code >= 0)
        code = av_frame_get_buffer(m_audioFrame.get(), 0);
    if (code < 0)
        return Status::failure(writeFailure(code));
    // JoinedAudio gets the encoder's rate and sample format, so the frames it fills go straight to
    // the encoder.
    m_songsAudio = std::make_unique<JoinedAudio>(m_songs, audio.sample_rate, audio.sample_fmt, m_plan.leadIn);
    return Status::success();
}

Status MediaFileWriter::addStream(AVCodecContext& encoder, AVStream*& stream)
{
    stream = avformat_new_stream(m_output.get(), nullptr);
    if (stream == nullptr)
        return Status::failure(writeFailure(AVERROR(ENOMEM)));
    // This is only a first value: avformat_write_header may change the stream's time base, which
    // is why writePacket rescales each packet.
    stream->time_base = encoder.time_base;
    int code = avcodec_parameters_from_context(stream->codecpar, &encoder);
    if (code < 0)
        return Status::failure(writeFailure(code));
    // The program stream muxer sizes its buffers from the encoder's buffer properties.
    for (int i = 0; i < encoder.nb_coded_side_data; ++i) {
        const AVPacketSideData& side = encoder.coded_side_data[i];
        uint8_t* copy = av_stream_new_side_data(stream, side.type, side.size);
        if (copy == nullptr)
            return Status::failure(writeFailure(AVERROR(ENOMEM)));
        memcpy(copy, side.data, side.size);
    }
    return Status::success();
}

Status MediaFileWriter::openFile()
{
    // The file: prefix makes avio read the name as a local path even when it contains a colon.
    const QByteArray url = "file:" + QFile::encodeName(m_plan.fileName);
    int code = avio_open(&m_output->pb, url.constData(), AVIO_FLAG_WRITE);
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("无法打开输出文件“%1”").arg(m_plan.fileName), code));
    AVDictionary* options = nullptr;
    if (m_plan.mux.packetSize > 0)
        av_dict_set_int(&options, "packetsize", m_plan.mux.packetSize, 0);
    if (m_plan.mux.muxRate > 0)
        av_dict_set_int(&options, "muxrate", m_plan.mux.muxRate, 0);
    if (m_plan.mux.preloadUs > 0)
        av_dict_set_int(&options, "preload", m_plan.mux.preloadUs, 0);
    if (!m_plan.mux.movFlags.isEmpty())
        av_dict_set(&options, "movflags", m_plan.mux.movFlags.toLatin1().constData(), 0);
    // Options the muxer does not use are left in the dictionary and freed below without an error.
    code = avformat_write_header(m_output.get(), &options);
    av_dict_free(&options);
    if (code < 0)
        return Status::failure(writeFailure(code));
    return Status::success();
}

Status MediaFileWriter::writePacket(AVPacket& packet, AVCodecContext& encoder, AVStream& stream)
{
    // Converts encoder ticks to stream ticks. E.g. pts 3 at 1/25 becomes 10800 at 1/90000.
    av_packet_rescale_ts(&packet, encoder.time_base, stream.time_base);
    packet.stream_index = stream.index;
    // The muxer takes the packet's data and orders packets of both streams by time before writing
    // them.
    const int code = av_interleaved_write_frame(m_output.get(), &packet);
    if (code < 0)
        return Status::failure(writeFailure(code));
    return Status::success();
}

Status MediaFileWriter::encodeVideo(const AVFrame* frame)
{
    return encode(*m_video, frame, *m_packet, [this](AVPacket& packet) {
        // Only MPEG-4 Part 2 packets are patched. addVideoSignalType inserts the colour
        // description into each visual object header that the encoder wrote without one.
        if (m_video->codec_id == AV_CODEC_ID_MPEG4) {
            const int code = addVideoSignalType(packet, m_colours);
            if (code < 0)
                return Status::failure(writeFailure(code));
        }
        return writePacket(packet, *m_video, *m_videoStream);
    });
}

Status MediaFileWriter::encodeAudio(const AVFrame* frame)
{
    return encode(*m_audio, frame, *m_packet,
                  [this](AVPacket& packet) { return writePacket(packet, *m_audio, *m_audioStream); });
}

// NTSC keeps the album's duration by showing album frame k from output frame ceil(k * fps / 25).
qint64 MediaFileWriter::outputFramesBefore(qint64 albumFrame) const
{
    const VideoStreamPlan& video = m_plan.video;
    // Without repetition, each album frame is one output frame, whatever the output rate.
    if (!video.repeatFramesToKeepDuration)
        return albumFrame;
    const qint64 albumRateDen = qint64(video.frameRateDen) * 25;
    // The division rounds up. At 30000/1001 fps the divisor is 25025: album frame 1 ends at output
    // frame 2, and frames 2 to 5 end at 3, 4, 5 and 6. So the first of each five album frames is
    // shown twice.
    return (albumFrame * video.frameRateNum + albumRateDen - 1) / albumRateDen;
}

qint64 MediaFileWriter::videoEndInSamples() const
{
    // av_rescale rounds to the nearest sample. 6 output frames at 30000/1001 fps and 48000 Hz give
    // 9609.6, which becomes 9610.
    return av_rescale(m_outputFrames, qint64(m_plan.audio.sampleRate) * m_plan.video.frameRateDen,
                      m_plan.video.frameRateNum);
}

Status MediaFileWriter::writeFrame(const QImage& image)
{
    // The scaler hands back the same frame each time; a repeated output frame only gets a new pts.
    auto converted = m_scaler.convert(image);
    if (!converted.ok())
        return Status::failure(converted.error());
    AVFrame* frame = converted.value();
    const qint64 outputEnd = outputFramesBefore(++m_albumFrames);
    for (; m_outputFrames < outputEnd; ++m_outputFrames) {
        frame->pts = m_outputFrames;
        Status encoded = encodeVideo(frame);
        if (!encoded.ok())
            return encoded;
    }
    // The sound follows the picture closely, so the muxer interleaves without piling up packets.
    return writeAudioUntil(videoEndInSamples(), false);
}

// Once the songs have ended, silence carries the sound on: a sound stream that stops long before
// the picture leaves players and probes without an end time for it.
Status MediaFileWriter::writeAudioUntil(qint64 sampleLimit, bool cutAtLimit)
{
    if (!m_audio)
        return Status::success();
    const int frameSize = m_audioFrame->nb_samples;
    for (;;) {
        const qint64 start = m_samplesWritten.load();
        // Until the cut, only whole frames that end within the video so far are written.
        if (cutAtLimit ? start >= sampleLimit : start + frameSize > sampleLimit)
            return Status::success();
        // E.g. with 1152-sample frames and a limit of 9610: a frame starting at 8064 is written
        // whole, and one starting at 9216 waits. At the cut it keeps 394 samples, and then the
        // loop stops.
        Status written = writeAudioFrame(std::min<qint64>(frameSize, sampleLimit - start));
        if (!written.ok())
            return written;
    }
}

Status MediaFileWriter::writeSongsToTheirEnd()
{
    // Whole frames are written until JoinedAudio gives a short read, with no video limit, so the
    // sound may run past the picture.
    while (!m_songsEnded) {
        Status written = writeAudioFrame(m_audioFrame->nb_samples);
        if (!written.ok())
            return written;
    }
    return Status::success();
}

// Encodes the next frame of the songs (silence after their end), keeping its first samplesKept.
Status MediaFileWriter::writeAudioFrame(qint64 samplesKept)
{
    const int frameSize = m_audioFrame->nb_samples;
    // The result is the count of song samples put in the frame; fewer than a full frame marks the
    // end of the songs.
    auto read = m_songsAudio->read(*m_audioFrame);
    if (!read.ok())
        return Status::failure(read.error());
    if (read.value() < frameSize)
        m_songsEnded = true;
    // The frame keeps its full size, so samples past samplesKept are set to silence.
    if (samplesKept < frameSize) {
        av_samples_set_silence(m_audioFrame->data, int(samplesKept), frameSize - int(samplesKept),
                               m_audioFrame->ch_layout.nb_channels, static_cast<AVSampleFormat>(m_audioFrame->format));
    }
    const qint64 start = m_samplesWritten.load();
    m_audioFrame->pts = start;
    Status encoded = encodeAudio(m_audioFrame.get());
    // The sample count grows only after a successful encode, so a failure leaves it at the last
    // frame that went through.
    if (encoded.ok())
        m_samplesWritten.store(start + samplesKept);
    return encoded;
}

// The rest of the songs (or only up to the video's end), silence up to the video's end, and what
// the encoder still holds.
Status MediaFileWriter::finishAudio(bool cutAtVideoEnd)
{
    // When the sound is cut, the songs are not played out, and writeAudioUntil ends the sound at
    // the video's end with a shortened last frame.
    Status status = cutAtVideoEnd ? Status::success() : writeSongsToTheirEnd();
    if (status.ok())
        status = writeAudioUntil(videoEndInSamples(), true);
    if (status.ok())
        status = encodeAudio(nullptr);
    return status;
}

Status MediaFileWriter::finish(bool stoppedEarly)
{
    // Draining video first does not change m_outputFrames, which is already final for
    // videoEndInSamples.
    Status status = encodeVideo(nullptr);
    if (status.ok() && m_audio)
        status = finishAudio(m_truncateAudio || stoppedEarly);
    if (status.ok()) {
        const int code = av_write_trailer(m_output.get());
        if (code < 0)
            status = Status::failure(writeFailure(code));
    }
    // Buffered bytes reach the disk only here, so a full disk may first show now.
    const int closed = avio_closep(&m_output->pb);
    // The file is closed even after a failure, but only the first failure is reported.
    if (status.ok() && closed < 0)
        status = Status::failure(writeFailure(closed));
    return status;
}

}  // namespace

// The writer is handed out only when open succeeds. Otherwise its destructor frees whatever open
// made.
Result<std::unique_ptr<FrameWriter>> openMediaFileWriter(const OutputPlan& plan, const QStringList& songs,
                                                         bool truncateAudioToVideo)
{
    auto writer = std::make_unique<MediaFileWriter>(plan, songs, truncateAudioToVideo);
    Status opened = writer->open();
    if (!opened.ok())
        return Result<std::unique_ptr<FrameWriter>>::failure(opened.error());
    return Result<std::unique_ptr<FrameWriter>>::success(std::move(writer));
}

}  // namespace xc
