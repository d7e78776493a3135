#pragma once

#include "core/result.h"
#include "media/colour_description.h"
#include "media/ffmpeg_utils.h"

#include <QImage>
#include <QSize>

#include <optional>

namespace xc::ffmpeg {

// Converts composed frames (QImage) into an encoder's picture format and size. The scaling
// context is kept while the frames keep their size and format, which they do in a render.
class FrameScaler {
public:
    // yuvColours says how YUV pictures are made (matrix and range) and is tagged on each
    // picture; RGB pictures have none.
    FrameScaler(QSize outputSize, AVPixelFormat outputFormat, std::optional<ColourDescription> yuvColours);

    // A writable picture of the output format holding image.
    Result<AVFrame*> convert(const QImage& image);

private:
    Status prepare(QSize inputSize, AVPixelFormat inputFormat);

    QSize m_outputSize;
    AVPixelFormat m_outputFormat;
    std::optional<ColourDescription> m_colours;
    QSize m_inputSize;
    AVPixelFormat m_inputFormat = AV_PIX_FMT_NONE;
    ScaleContextPtr m_context;
    FramePtr m_frame;
};

}  // namespace xc::ffmpeg
