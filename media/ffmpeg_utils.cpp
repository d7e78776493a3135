#include "media/ffmpeg_utils.h"

#include "core/local_file.h"

#include <QFile>

namespace xc::ffmpeg {

FailureReason reasonOfAvError(int code)
{
    if (code == AVERROR_INVALIDDATA || code == AVERROR_EOF)
        return FailureReason::DamagedData;
    // Every other code FFmpeg hands on from the system is the negated error number.
    return code < 0 && code > -4096 ? reasonOfErrno(-code) : FailureReason::Other;
}

QString ffmpegError(const QString& context, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    logSystemText(context, QString::fromUtf8(text));
    return QStringLiteral("%1（原因：%2）").arg(context, reasonText(reasonOfAvError(code)));
}

std::optional<OpenedInput> openInputStream(const QString& path, AVMediaType type)
{
    // FFmpeg opens whatever a name's protocol says (network, "concat:", "subfile,…:"); a name
    // from someone else's album must reach no more than the local file it names. The "file:"
    // prefix keeps a colon in a real file name from reading as a protocol, and the whitelist holds
    // for every file a demuxer opens on its own.
    const QString local = localFilePath(path);
    if (local.isEmpty())
        return std::nullopt;
    const QByteArray url = "file:" + QFile::encodeName(local);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return std::nullopt;
    OpenedInput input{InputContextPtr(raw), -1};
    if (avformat_find_stream_info(input.format.get(), nullptr) < 0)
        return std::nullopt;
    input.stream = av_find_best_stream(input.format.get(), type, -1, -1, nullptr, 0);
    if (input.stream < 0)
        return std::nullopt;
    return input;
}

Result<CodecContextPtr> encoderContext(const QString& name)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(name.toLatin1().constData());
    if (codec == nullptr)
        return Result<CodecContextPtr>::failure(QStringLiteral("没有可用的编码器 %1").arg(name));
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return Result<CodecContextPtr>::failure(ffmpegError(QStringLiteral("无法使用编码器 %1").arg(name), AVERROR(ENOMEM)));
    return Result<CodecContextPtr>::success(std::move(context));
}

Status encode(AVCodecContext& encoder, const AVFrame* frame, AVPacket& packet, const PacketSink& sink)
{
    int code = avcodec_send_frame(&encoder, frame);
    if (code < 0)
        return Status::failure(ffmpegError(QStringLiteral("编码失败（%1）").arg(QString::fromUtf8(encoder.codec->name)), code));
    while (true) {
        code = avcodec_receive_packet(&encoder, &packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return Status::success();
        if (code < 0)
            return Status::failure(ffmpegError(QStringLiteral("编码失败（%1）").arg(QString::fromUtf8(encoder.codec->name)), code));
        Status written = sink(packet);
        av_packet_unref(&packet);
        if (!written.ok())
            return written;
    }
}

}  // namespace xc::ffmpeg
