/*
 * Runs one album render from start to end. It claims a staged output, writes the opening start
 * picture, plans the album, prepares the overlays and wires up the template host, sequence and
 * compositor. It then drives the conversion library, whose video callback pulls each composed
 * frame. Afterwards it releases the host, deletes the working files and commits the output only
 * when conversion completed. Logs, state and progress are reset at the start of every run; a stop
 * request is checked in the frame callback and aborts the library.
 */
#include "render/render_job.h"

#include "core/album_model.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "media/conversion_library.h"
#include "media/ffmpeg_log.h"
#include "media/intro_video.h"
#include "render/encoder_run.h"
#include "render/frame_compositor.h"
#include "render/staged_output.h"
#include "render/start_picture.h"
#include "render/template_host.h"
#include "render/template_sequence.h"

#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

namespace xc {

namespace {

// Bar 2 restarts after every hundred frames.
constexpr int barTwoCycle = 100;

// Frames and template pictures are megabytes each and come and go all through a render. Served
// by mmap they go back to the system when freed; served from the heap (where the allocator moves
// them once it has seen such blocks freed) the memory freed by one thread is kept, and the
// resident size creeps up with the length of the album.
void keepLargeBuffersOutOfTheHeap() { mallopt(M_MMAP_THRESHOLD, 1024 * 1024); }

}  // namespace

RenderJob::RenderJob(const AlbumModel& model, const Workspace& workspace, RenderRequest request)
    : m_model(model), m_workspace(workspace), m_request(std::move(request)), m_overlays(kAlbumCanvas)
{
}

RenderJob::~RenderJob() = default;

QString RenderJob::frameFilePath() const
{
    return m_workspace.path(paths::renderScratch + QStringLiteral("tp_load_1") + m_model.settings.ext7);
}

void RenderJob::removeWorkingFiles() const
{
    QFile::remove(frameFilePath());
    const QString lastFrame = m_workspace.path(paths::renderScratch + QStringLiteral("tp_load_1_2_1"));
    QFile::remove(lastFrame + m_model.settings.ext7);
    QFile::remove(lastFrame + QStringLiteral(".jpg"));
    StartPicture(m_workspace, m_model.settings).remove();
}

void RenderJob::report()
{
    if (m_listener)
        m_listener->progressChanged(m_progress);
}

RenderResult RenderJob::run()
{
    RenderResult result;
    // Set before any frame is allocated; mallopt is a process-wide setting.
    keepLargeBuffersOutOfTheHeap();
    m_hostLog.clear();
    m_errorLog.clear();
    m_progressLog.clear();
    m_state = RenderState{};
    m_progress = RenderProgress{};

    // When the claim fails, nothing has been written yet, so the job returns without cleaning up.
    Result<std::unique_ptr<StagedOutput>> staged = StagedOutput::claim(m_request.outputPath, m_model.settings.outputKind == kw::kindImages);
    if (!staged.ok()) {
        result.error = staged.error();
        return result;
    }
    StagedOutput& output = *staged.value();

    StartPicture startPicture(m_workspace, m_model.settings);
    Result<QImage> designed = StartPicture::designed(m_workspace, kAlbumCanvas);
    // A missing designed picture is not fatal: the error is logged and a black canvas opens the
    // album.
    QImage first = designed.ok() ? designed.value() : QImage(kAlbumCanvas, QImage::Format_RGB32);
    if (!designed.ok()) {
        m_errorLog.add(designed.error());
        first.fill(Qt::black);
    }
    if (const Status written = startPicture.write(first); !written.ok()) {
        result.error = written.error();
        removeWorkingFiles();
        return result;
    }

    m_plan = planAlbum(m_model, m_workspace);
    m_progress.frameBudget = m_plan.frameBudget;
    m_progress.barOneMaximum = m_plan.progressTotal();
    // Overlay problems are logged only; the render goes on.
    for (const QString& problem : m_overlays.prepare(m_model, m_plan, m_request.lyricsType))
        m_errorLog.add(problem);

    // Built in this order because each object takes references to the ones built before it; all of
    // them live until run returns.
    TemplateHost host(kAlbumCanvas, m_hostLog, m_errorLog);
    TemplateSequence sequence(m_model, m_workspace, m_plan, m_state, host, m_overlays);
    FrameCompositor compositor(m_model, m_state, host, sequence, m_overlays, startPicture, m_errorLog);
    std::unique_ptr<IntroVideoReader> intro;
    // With an intro, the first template is loaded later by the compositor; without one it is
    // loaded now. Overlays run over the intro when the plan counts overlay frames before the
    // album.
    if (m_plan.introFrames > 0) {
        Result<std::unique_ptr<IntroVideoReader>> opened = IntroVideoReader::open(m_model.settings.introVideo, kAlbumCanvas);
        if (!opened.ok()) {
            result.error = opened.error();
            removeWorkingFiles();
            return result;
        }
        intro = std::move(opened.value());
        compositor.playIntroFirst(*intro, m_plan.introFrames, m_plan.overlayFramesBeforeAlbum() > 0);
    } else {
        sequence.loadNext();
    }

    ConversionLibrary library;
    configureConversion(library, m_model.settings, m_plan, frameFilePath(), m_request.outputSize, output.writePath());
    // During setup, bar one is set to the frame budget and bar two to its full maximum; bar two is
    // then reset to count in cycles of one hundred.
    m_progress.barOne = m_plan.frameBudget;
    m_progress.barTwoMaximum = m_plan.frameBudget + m_plan.audioFiles.size();
    m_progress.barTwo = m_progress.barTwoMaximum;
    report();
    m_progressLog.add(QStringLiteral("Total frames:  ") + QString::number(library.frameCount()));
    m_progressLog.add(QStringLiteral("Total samples: ") + QString::number(library.sampleCount()));
    m_progress.barTwo = 0;
    m_progress.barTwoMaximum = barTwoCycle;

    // The encoder reads each frame one call behind: its first frame is the start picture (the
    // intro's first picture when there is one), and every later one is what the previous call
    // composed.
    QImage pending = intro ? compositor.composeNext() : startPicture.current();
    library.setVideoFunction([&](int index, const QString&, QImage& frame) {
        // The QImage assignment shares the picture, and the compositor does not repaint a canvas
        // while this copy is alive.
        frame = pending;
        if (m_listener)
            m_listener->frameComposed(index, frame);
        pending = compositor.composeNext();
        ++m_progress.barOne;
        ++m_progress.framesRendered;
        // Bar two runs from 1 to 100, then drops to 0 and starts again at 1.
        if (m_progress.barTwo >= barTwoCycle)
            m_progress.barTwo = 0;
        ++m_progress.barTwo;
        report();
        // Lets the interface update and a stop request arrive, which is checked straight after.
        QCoreApplication::processEvents();
        if (m_stopRequested.load())
            library.abort();
    });
    library.setProgressFunction([this](const ConversionProgress& progress) {
        m_progressLog.add(conversionProgressText(progress));
    });
    library.setErrorFunction([this](const QString& error) { m_progressLog.add(error); });

    m_progressLog.add(QStringLiteral("Starting conversion..."));
    const ConversionResult converted = library.convert();
    // The error text is only logged; the outcome comes from converted.outcome.
    if (library.hasError())
        m_progressLog.add(library.errorText());
    m_progressLog.add(QStringLiteral("Conversion ended."));
    for (const QString& line : takeFfmpegMessages())
        m_progressLog.add(QStringLiteral("FFmpeg: ") + line);

    // Runs on every outcome, before any commit.
    host.release();
    removeWorkingFiles();
    result.framesWritten = converted.albumFrames;
    switch (converted.outcome) {
    case ConversionOutcome::Completed:
        // Only a completed conversion is committed, and a failed commit turns the result into a
        // failure.
        if (const Status committed = output.commit(); !committed.ok()) {
            result.outcome = RenderOutcome::Failed;
            result.error = committed.error();
            break;
        }
        result.outcome = RenderOutcome::Completed;
        break;
    case ConversionOutcome::Aborted: result.outcome = RenderOutcome::Stopped; break;
    case ConversionOutcome::Failed:
    case ConversionOutcome::NothingToConvert:
        result.outcome = RenderOutcome::Failed;
        // A fixed message is used when the library gives no error text.
        result.error = converted.error.isEmpty() ? QStringLiteral("没有可以制作的画面") : converted.error;
        break;
    }
    return result;
}

}  // namespace xc
