#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <QImage>
#include <QString>

namespace xc::test {

// One picture of a file's video stream with the colour tags the stream carries, turned into RGB
// as a player turns it: by the matrix and range its tags name, and when it names no matrix, by
// its size (BT.709 above 576 lines, BT.601 otherwise).
struct DecodedPicture {
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    QImage rgb;  // null when the file has no such picture
};

DecodedPicture decodePicture(const QString& path, int pictureIndex);

}  // namespace xc::test
