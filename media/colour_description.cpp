/*
 * Picks the colour description a video is written with from its height, and reads untagged
 * pictures by that same rule so that encoding, tagging and conversion agree. describeYuvSide reads
 * every current scaler detail, replaces only the chosen side's table and range, and writes them
 * all back.
 */
#include "media/colour_description.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace xc::ffmpeg {

ColourDescription videoColourDescription(QSize size)
{
    const int lines = size.height();
    // Height alone decides and the width is ignored: 720 lines gives BT.709, 480 gives SMPTE 170M,
    // and 576 falls through to the PAL set.
    if (lines > 576)
        return {AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG};
    if (lines == 480 || lines == 240)
        return {AVCOL_PRI_SMPTE170M, AVCOL_TRC_SMPTE170M, AVCOL_SPC_SMPTE170M, AVCOL_RANGE_MPEG};
    return {AVCOL_PRI_BT470BG, AVCOL_TRC_SMPTE170M, AVCOL_SPC_BT470BG, AVCOL_RANGE_MPEG};
}

AVColorSpace matrixToRead(AVColorSpace tagged, QSize size)
{
    return tagged != AVCOL_SPC_UNSPECIFIED ? tagged : videoColourDescription(size).matrix;
}

void describeYuvSide(SwsContext* scaler, YuvSide side, AVColorSpace matrix, AVColorRange range)
{
    int* sourceTable = nullptr;
    int* destinationTable = nullptr;
    int sourceRange = 0, destinationRange = 0, brightness = 0, contrast = 0, saturation = 0;
    // Reading all details first lets the write-back keep the other side's table and range, and the
    // brightness, contrast and saturation, unchanged.
    sws_getColorspaceDetails(scaler, &sourceTable, &sourceRange, &destinationTable, &destinationRange, &brightness, &contrast,
                             &saturation);
    // swscale's tables are indexed by the same matrix codes as the tags (SWS_CS_ITU709 is
    // BT.709's, SWS_CS_ITU601 BT.470 BG's; SMPTE 170M has the same coefficients).
    int*& table = side == YuvSide::Source ? sourceTable : destinationTable;
    int& fullRange = side == YuvSide::Source ? sourceRange : destinationRange;
    table = const_cast<int*>(sws_getCoefficients(matrix));
    if (range != AVCOL_RANGE_UNSPECIFIED)
        fullRange = range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(scaler, sourceTable, sourceRange, destinationTable, destinationRange, brightness, contrast,
                             saturation);
}

ColourDescription jpegColourDescription()
{
    return {AVCOL_PRI_UNSPECIFIED, AVCOL_TRC_UNSPECIFIED, AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG};
}

}  // namespace xc::ffmpeg
