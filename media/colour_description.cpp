#include "media/colour_description.h"

namespace xc::ffmpeg {

ColourDescription videoColourDescription(QSize size)
{
    const int lines = size.height();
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

ColourDescription jpegColourDescription()
{
    return {AVCOL_PRI_UNSPECIFIED, AVCOL_TRC_UNSPECIFIED, AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG};
}

}  // namespace xc::ffmpeg
