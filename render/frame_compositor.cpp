/*
 * Produces the album's output frames one at a time. composeNext first plays out an optional intro
 * video, then paints the current template movie frame, or the stored start picture when no movie
 * is loaded. It paints the overlays over it, advances them, and hands over to the next template
 * once the current one ends. At each handover the last frame without overlays is written as the
 * start picture the next template opens from. Frame counters live in the shared RenderState, and
 * canvases come from a small pool reused once no one else holds them.
 */
#include "render/frame_compositor.h"

#include "core/album_model.h"
#include "media/intro_video.h"
#include "render/overlay_timelines.h"
#include "render/render_log.h"
#include "render/render_state.h"
#include "render/start_picture.h"
#include "render/template_host.h"
#include "render/template_sequence.h"

#include <QPainter>

namespace xc {

namespace {

// Beyond this many canvases held by the encoder, a frame gets a canvas of its own.
constexpr int canvasPoolLimit = 8;

}  // namespace

FrameCompositor::FrameCompositor(const AlbumModel& model, RenderState& state, TemplateHost& host,
                                 TemplateSequence& sequence, OverlayTimelines& overlays, StartPicture& startPicture,
                                 RenderLog& errorLog)
    : m_model(model), m_state(state), m_host(host), m_sequence(sequence), m_overlays(overlays),
      m_startPicture(startPicture), m_errorLog(errorLog)
{
}

// With a movie loaded, probeText records its frame count. With no movie and no closing template
// loaded, the previous probeText is logged as an error and the next template is loaded.
void FrameCompositor::probe(const char* prefix)
{
    if (m_host.hasMovie()) {
        m_state.probeText = QString::fromLatin1(prefix) + QString::number(m_host.player()->TotalFrames());
        return;
    }
    // Without a movie only the closing template's failure is left: the album holds its picture.
    if (m_state.closingLoaded)
        return;
    m_errorLog.add(m_state.probeText + QStringLiteral(" : 错误"));
    m_sequence.loadNext();
}

QImage& FrameCompositor::freeCanvas()
{
    for (QImage& canvas : m_canvases) {
        // A detached canvas shares its pixels with no other QImage, so painting it cannot change a
        // frame already handed out.
        if (canvas.isDetached())
            return canvas;
    }
    if (m_canvases.size() < canvasPoolLimit) {
        m_canvases.append(QImage(m_overlays.surface(), QImage::Format_ARGB32_Premultiplied));
        return m_canvases.last();
    }
    // When the pool is full and every canvas is still shared, the first slot gets a new image; its
    // old pixels live on in whoever holds them.
    m_canvases.first() = QImage(m_overlays.surface(), QImage::Format_ARGB32_Premultiplied);
    return m_canvases.first();
}

bool FrameCompositor::templateEnded() const
{
    if (m_state.closingLoaded || !m_host.hasMovie())
        return false;
    const int total = m_host.player()->TotalFrames();
    // With 100 frames the template ends once templateFrame reaches 99. With a frameLimit of 50 it
    // ends at templateFrame 49. A negative frameLimit means no limit.
    return m_state.templateFrame > total - 2 || (m_state.frameLimit >= 0 && m_state.templateFrame + 1 >= m_state.frameLimit);
}

// The player paints the movie alone, so the overlays never enter the next start picture.
void FrameCompositor::handOverToNextTemplate()
{
    QImage lastFrame;
    m_host.player()->paintFrame(lastFrame);
    if (const Status written = m_startPicture.write(lastFrame.convertToFormat(QImage::Format_RGB32)); !written.ok())
        m_errorLog.add(written.error());
    m_sequence.loadNext();
}

void FrameCompositor::playIntroFirst(IntroVideoReader& intro, qint64 frames, bool overlaysOverIntro)
{
    // The reader is held by pointer and must outlive the intro frames.
    m_intro = &intro;
    m_introFrames = frames;
    m_overlaysOverIntro = overlaysOverIntro;
}

QImage FrameCompositor::composeIntroFrame()
{
    QImage& canvas = freeCanvas();
    const QImage& picture = m_intro->nextFrame();
    QPainter painter(&canvas);
    painter.drawImage(canvas.rect(), picture);
    if (m_overlaysOverIntro) {
        m_overlays.paint(painter);
        // During the intro the overlays advance with frame numbers 1 to the intro length. The
        // template frames continue from there, as composeNext shows.
        for (const QString& problem : m_overlays.advance(m_model, ++m_introShown))
            m_errorLog.add(problem);
    } else {
        ++m_introShown;
    }
    painter.end();
    if (m_introShown == m_introFrames) {
        // The first template opens from the intro's last picture, without the overlays.
        if (const Status written = m_startPicture.write(picture.convertToFormat(QImage::Format_RGB32)); !written.ok())
            m_errorLog.add(written.error());
        m_sequence.loadNext();
    }
    return canvas;
}

QImage FrameCompositor::composeNext()
{
    if (m_introShown < m_introFrames)
        return composeIntroFrame();
    probe("1- ");
    // Both counters rise before painting, so the frame painted is one past the stored value.
    ++m_state.templateFrame;
    ++m_state.albumFrame;

    QImage& canvas = freeCanvas();
    if (m_host.hasMovie()) {
        m_host.player()->FrameNum(m_state.templateFrame);
        m_host.player()->paintFrame(canvas);
    } else {
        QPainter(&canvas).drawImage(canvas.rect(), m_startPicture.current());
    }
    {
        QPainter painter(&canvas);
        m_overlays.paint(painter);
    }
    // When the overlays ran over the intro, their timeline goes on after the intro's frames
    // instead of starting again at the album frame.
    const qint64 overlayFrame = m_state.albumFrame + (m_overlaysOverIntro ? m_introFrames : 0);
    for (const QString& problem : m_overlays.advance(m_model, overlayFrame))
        m_errorLog.add(problem);

    // The handover comes after this frame is finished, so the next call already paints the new
    // template.
    if (templateEnded())
        handOverToNextTemplate();
    probe("2- ");
    return canvas;
}

}  // namespace xc
