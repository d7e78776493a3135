#include "media/mpeg4_signal_type.h"

#include <array>
#include <cstring>

namespace xc::ffmpeg {

namespace {

constexpr std::array<uint8_t, 4> kVisualObjectStart{0x00, 0x00, 0x01, 0xB5};

// The header as the encoder writes it, after its start code: the identifier byte (flag set,
// version, priority), then "video object" (0001), no signal type (0) and stuffing (011), then
// the next start code.
bool isHeaderWithoutSignalType(const uint8_t* header, const uint8_t* end)
{
    return end - header >= 5 && (header[0] & 0x80) != 0 && header[1] == 0x13 && header[2] == 0x00 &&
           header[3] == 0x00 && header[4] == 0x01;
}

}  // namespace

int addVideoSignalType(AVPacket& packet, const ColourDescription& colours)
{
    // "video object" (0001), signal type present (1), video format unspecified (101); then the
    // range, colour description present, the three codes, and stuffing (0 11111) to the byte.
    constexpr uint8_t kTypeAndFormat = 0x1D;
    const uint32_t description = (colours.range == AVCOL_RANGE_JPEG ? 1u << 31 : 0u) | 1u << 30 |
                                 uint32_t(colours.primaries & 0xFF) << 22 | uint32_t(colours.transfer & 0xFF) << 14 |
                                 uint32_t(colours.matrix & 0xFF) << 6 | 0x1F;
    const uint8_t added[4] = {uint8_t(description >> 24), uint8_t(description >> 16), uint8_t(description >> 8),
                              uint8_t(description)};
    for (int at = 0; at + int(kVisualObjectStart.size()) <= packet.size; ++at) {
        if (std::memcmp(packet.data + at, kVisualObjectStart.data(), kVisualObjectStart.size()) != 0)
            continue;
        const int header = at + int(kVisualObjectStart.size());
        if (!isHeaderWithoutSignalType(packet.data + header, packet.data + packet.size))
            continue;
        const int tail = header + 2;  // the next start code
        const int tailSize = packet.size - tail;
        const int code = av_grow_packet(&packet, int(sizeof added));
        if (code < 0)
            return code;
        std::memmove(packet.data + tail + sizeof added, packet.data + tail, size_t(tailSize));
        packet.data[header + 1] = kTypeAndFormat;
        std::memcpy(packet.data + tail, added, sizeof added);
        at = tail + int(sizeof added) - 1;
    }
    return 0;
}

}  // namespace xc::ffmpeg
