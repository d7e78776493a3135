/*
 * Writes each video frame as a picture file of its own, using one FFmpeg picture encoder.
 * openPictureSequenceWriter builds the writer and opens the encoder, so open must succeed before
 * any other call. writeFrame converts the image to the encoder's pixel format, stamps it and
 * passes it to encode, with writePicture as the callback that stores each packet as a separate
 * file. finish drains the encoder, then widens the file names to suit the final count. m_written
 * is shared state: it is the next frame's pts and also the next file's index.
 */
#include "media/picture_sequence_writer.h"

#include "core/failure_reasons.h"
#include "media/colour_description.h"
#include "media/ffmpeg_utils.h"
#include "media/frame_scaler.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace xc {

using namespace ffmpeg;

namespace {

// The encoder's pixel format and, for JPEG only, the colour description that both the scaler and
// the encoder's colour range take.
struct PictureEncoding {
    AVPixelFormat format;
    std::optional<ColourDescription> jpegColours;  // JPEG only
};

// JPEG pictures are full-range YUV; the others are stored as 24-bit colour.
PictureEncoding encodingFor(const QString& codecName)
{
    if (codecName == QLatin1String("mjpeg"))
        return {AV_PIX_FMT_YUV420P, jpegColourDescription()};
    if (codecName == QLatin1String("pcx"))
        return {AV_PIX_FMT_RGB24, std::nullopt};
    // Every other codec name falls back to BGR24.
    return {AV_PIX_FMT_BGR24, std::nullopt};
}

class PictureSequenceWriter final : public FrameWriter {
public:
    // m_encoding is declared before m_scaler, so it is initialised first and the scaler reads a
    // ready format; reordering those fields would break this.
    explicit PictureSequenceWriter(const OutputPlan& plan)
        : m_plan(plan.pictures), m_size(plan.video.size), m_encoding(encodingFor(plan.pictures.codecName)),
          m_scaler(plan.video.size, m_encoding.format, m_encoding.jpegColours), m_packet(av_packet_alloc())
    {
    }

    Status open();
    Status writeFrame(const QImage& frame) override;
    Status finish(bool stoppedEarly) override;
    // No audio is written, so the sample count stays 0.
    qint64 samplesWritten() const override { return 0; }

private:
    Status writePicture(const AVPacket& packet);
    Status widenNames() const;

    PictureSequencePlan m_plan;
    QSize m_size;
    PictureEncoding m_encoding;
    FrameScaler m_scaler;
    PacketPtr m_packet;
    CodecContextPtr m_encoder;
    // Number of picture files written so far.
    qint64 m_written = 0;
};

Status PictureSequenceWriter::open()
{
    auto context = encoderContext(m_plan.codecName);
    if (!context.ok())
        return Status::failure(context.error());
    m_encoder = std::move(context.value());
    // The constructor cannot fail, so a failed packet allocation is reported here as out of
    // memory.
    if (!m_packet)
        return Status::failure(ffmpegError(QStringLiteral("无法写入序列图片"), AVERROR(ENOMEM)));
    AVCodecContext& encoder = *m_encoder;
    encoder.width = m_size.width();
    encoder.height = m_size.height();
    encoder.pix_fmt = m_encoding.format;
    encoder.time_base = AVRational{1, 25};
    if (m_encoding.jpegColours) {
        encoder.color_range = m_encoding.jpegColours->range;
        // Fixed high quality, like photos saved at quality 90 and above.
        encoder.flags |= AV_CODEC_FLAG_QSCALE;
        // With QSCALE, global_quality is a fixed quantiser in lambda units; FF_QP2LAMBDA * 2 asks
        // for quantiser 2.
        encoder.global_quality = FF_QP2LAMBDA * 2;
    }
    const int code = avcodec_open2(&encoder, nullptr, nullptr);
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("无法打开图片编码器 %1").arg(m_plan.codecName), code));
    return Status::success();
}

Status PictureSequenceWriter::writeFrame(const QImage& image)
{
    auto converted = m_scaler.convert(image);
    if (!converted.ok())
        return Status::failure(converted.error());
    AVFrame* frame = converted.value();
    // A frame's pts is the number of pictures written so far, which is one tick per frame in the
    // 1/25 time base.
    frame->pts = m_written;
    if (m_encoding.jpegColours)
        frame->quality = m_encoder->global_quality;
    return encode(*m_encoder, frame, *m_packet, [this](AVPacket& packet) { return writePicture(packet); });
}

Status PictureSequenceWriter::writePicture(const AVPacket& packet)
{
    // Names are first written at the plan's starting digit width; widenNames fixes them at the
    // end.
    const QString fileName = m_plan.fileName(m_written, m_plan.digits);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Status::failure(QStringLiteral("无法写入图片“%1”（原因：%2）").arg(fileName, writeFailureText(fileName, file.errorString())));
    // A short write or a failed flush removes the partial file, so no truncated picture stays
    // behind. m_written is not advanced.
    if (file.write(reinterpret_cast<const char*>(packet.data), packet.size) != packet.size || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        return Status::failure(QStringLiteral("无法写入图片“%1”（原因：%2）").arg(fileName, writeFailureText(fileName, reason)));
    }
    ++m_written;
    return Status::success();
}

Status PictureSequenceWriter::finish(bool /*stoppedEarly*/)
{
    // A null frame drains the encoder. widenNames runs even if draining failed, so the pictures
    // already written still get their final names; the drain's error takes precedence over a
    // rename error.
    const Status flushed = encode(*m_encoder, nullptr, *m_packet, [this](AVPacket& packet) { return writePicture(packet); });
    const Status widened = widenNames();
    return flushed.ok() ? widened : flushed;
}

// How many pictures there are is known only here (frames come until their source runs out), so
// they are written at the given width and the shorter names widened once at the end. A render
// writes into a folder that appears under its name only after this.
Status PictureSequenceWriter::widenNames() const
{
    // Renaming walks up from index 0, and the first name that the wider width leaves unchanged
    // ends the loop.
    const int width = m_plan.widthFor(m_written);
    for (qint64 index = 0; index < m_written; ++index) {
        const QString written = m_plan.fileName(index, m_plan.digits);
        const QString wide = m_plan.fileName(index, width);
        if (written == wide)
            break;  // numbers grow: the rest are as wide already
        // Replaces a picture of that name, as writing one does.
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(wide).constData()) != 0) {
            // errno is saved at once because building the message could overwrite it.
            const int error = errno;
            return Status::failure(QStringLiteral("无法重命名图片“%1”（原因：%2）")
                                       .arg(written, writeFailureText(wide, qt_error_string(error))));
        }
    }
    return Status::success();
}

}  // namespace

// If open fails, the writer is dropped, so a caller only ever gets an opened writer.
Result<std::unique_ptr<FrameWriter>> openPictureSequenceWriter(const OutputPlan& plan)
{
    auto writer = std::make_unique<PictureSequenceWriter>(plan);
    Status opened = writer->open();
    if (!opened.ok())
        return Result<std::unique_ptr<FrameWriter>>::failure(opened.error());
    return Result<std::unique_ptr<FrameWriter>>::success(std::move(writer));
}

}  // namespace xc
