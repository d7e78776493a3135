/*
 * Opens a media file with FFmpeg, takes its best video stream and copies that stream's colour tags
 * from the probed codec parameters. It then decodes until the requested picture, counted from
 * zero, leaves the decoder. toRgb converts that picture to RGB24. It uses the tagged matrix, or
 * falls back by picture height, and uses the tagged range on the input side. Each failure returns
 * the tags read so far with a null image.
 */
#include "tests/conversion/decoded_picture.h"

#include "media/ffmpeg_utils.h"

#include <QFile>

namespace xc::test {

namespace {

QImage toRgb(const AVFrame& frame, const DecodedPicture& tags)
{
    const bool hd = frame.height > 576;
    // Example: an untagged 1920x1080 picture has 1080 > 576 lines and gets BT.709. An untagged
    // 720x576 picture gets BT.470BG. Every matrix except BT.709, tagged ones included, then maps
    // to the BT.601 coefficients on the next line.
    const AVColorSpace matrix = tags.matrix != AVCOL_SPC_UNSPECIFIED ? tags.matrix : hd ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
    const int swsMatrix = matrix == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    // Not SWS_ACCURATE_RND: with it this swscale leaves TV range unstretched (grey 128 reads 126).
    const ffmpeg::ScaleContextPtr scaler(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width,
                                                        frame.height, AV_PIX_FMT_RGB24, SWS_POINT,
                                                        nullptr, nullptr, nullptr));
    // Context creation fails for pixel formats swscale cannot read, and the caller then sees a
    // null image.
    if (!scaler)
        return {};
    const int* coefficients = sws_getCoefficients(swsMatrix);
    // Only a JPEG (full) range tag makes the source full range, so an unspecified range is read as
    // TV range. The output side is full range. Brightness 0 and contrast and saturation of 1 << 16
    // (1.0 in 16.16 fixed point) leave the picture otherwise unchanged.
    sws_setColorspaceDetails(scaler.get(), coefficients, tags.range == AVCOL_RANGE_JPEG ? 1 : 0, coefficients, 1, 0,
                             1 << 16, 1 << 16);
    QImage rgb(frame.width, frame.height, QImage::Format_RGB888);
    uint8_t* planes[4] = {rgb.bits(), nullptr, nullptr, nullptr};
    // The QImage rows may be padded, so the stride comes from bytesPerLine and swscale writes
    // straight into the image.
    const int strides[4] = {int(rgb.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return rgb;
}

}  // namespace

DecodedPicture decodePicture(const QString& path, int pictureIndex)
{
    DecodedPicture decoded;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return decoded;
    // The input is wrapped only after a successful open, and from here the wrapper closes it on
    // every return.
    const ffmpeg::InputContextPtr input(raw);
    // Gives -1 when probing fails, otherwise the best video stream index or a negative error.
    const int stream = avformat_find_stream_info(raw, nullptr) < 0
                           ? -1
                           : av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0)
        return decoded;
    // The tags as the file's readers see them, the stream's description after probing.
    const AVCodecParameters* parameters = raw->streams[stream]->codecpar;
    decoded.primaries = parameters->color_primaries;
    decoded.transfer = parameters->color_trc;
    decoded.matrix = parameters->color_space;
    decoded.range = parameters->color_range;

    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    const ffmpeg::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    // The context is allocated before the codec is checked for null, and the check happens in the
    // same condition as the setup calls.
    if (codec == nullptr || avcodec_parameters_to_context(decoder.get(), parameters) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return decoded;
    const ffmpeg::PacketPtr packet(av_packet_alloc());
    const ffmpeg::FramePtr frame(av_frame_alloc());
    int index = 0;
    bool draining = false;
    // Receives first, feeds one packet on EAGAIN, and at end of file sends a null packet to flush.
    // After that, draining makes the next EAGAIN or error end the loop.
    for (;;) {
        const int received = avcodec_receive_frame(decoder.get(), frame.get());
        if (received == 0) {
            // Compared before incrementing, so pictureIndex 2 returns the third decoded frame. A
            // negative index or one past the last picture never matches and ends with a null
            // image.
            if (index++ == pictureIndex) {
                decoded.rgb = toRgb(*frame, decoded);
                return decoded;
            }
            av_frame_unref(frame.get());
            continue;
        }
        if (received != AVERROR(EAGAIN) || draining)
            return decoded;
        if (av_read_frame(raw, packet.get()) < 0) {
            avcodec_send_packet(decoder.get(), nullptr);
            draining = true;
            continue;
        }
        // Packets of other streams are dropped, and the send result is not checked.
        if (packet->stream_index == stream)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
}

}  // namespace xc::test
