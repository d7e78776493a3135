#pragma once

#include "media/colour_description.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace xc::ffmpeg {

// FFmpeg's MPEG-4 Part 2 encoder writes its visual object headers without a video signal type,
// so decoders cannot tell the stream's matrix. This adds one (unspecified video format, the
// range, primaries, transfer and matrix of `colours`) to each such header in `packet`.
// Headers of any other shape are left as they are. Returns 0 or an FFmpeg error code.
int addVideoSignalType(AVPacket& packet, const ColourDescription& colours);

}  // namespace xc::ffmpeg
