#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

struct SwsContext;

#include <QSize>

namespace xc::ffmpeg {

// How a video stream's YUV samples are meant to be read: the matrix the frames are converted
// with and the tags the encoder writes, decided together so the two never disagree.
struct ColourDescription {
    AVColorPrimaries primaries;
    AVColorTransferCharacteristic transfer;
    AVColorSpace matrix;
    AVColorRange range;
};

// The description of a video stream of this picture size, in TV range.
//  - Above 576 lines: BT.709 throughout, which players also assume for untagged HD pictures.
//  - 480 and 240 lines (the 525-line NTSC sizes): SMPTE 170M throughout.
//  - Every other size up to 576 lines: the 625-line PAL set, BT.470 BG primaries and matrix.
// Both SD sets use the BT.601 matrix and transfer; they differ only in the primaries' label.
ColourDescription videoColourDescription(QSize size);

// The matrix a decoded picture is read by: its own tag, or when it has none, the matrix this
// program writes at its size, which is also what players assume of an untagged picture.
AVColorSpace matrixToRead(AVColorSpace tagged, QSize size);

// Tells a scaler the matrix and range of its YUV side, the pictures it reads or the ones it
// writes (swscale takes both as BT.601 otherwise). An unspecified range leaves the scaler's own.
enum class YuvSide { Source, Destination };
void describeYuvSide(SwsContext* scaler, YuvSide side, AVColorSpace matrix, AVColorRange range);

// JPEG pictures: the BT.601 matrix over the full range, as JFIF readers expect. Untagged
// primaries and transfer, as the pictures have always been written.
ColourDescription jpegColourDescription();

}  // namespace xc::ffmpeg
