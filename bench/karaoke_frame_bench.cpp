// The karaoke step of one album frame (the timeline's display step and painting the display on the
// 1920 × 1080 frame) for a line of 8 characters, of 100,000 and of 500,000, in the upper slot A
// (left-aligned, running off the right edge) and the lower slot B (right-aligned, running off the
// left edge). "Appear" frames are those of the second before the line starts, when it is shown;
// "Sing" frames are those while its highlight grows. The cost of a frame should not depend on the
// length of the line. (At the default size a line of 500,000 characters measures more than the
// text engine's positions reach, so its label has no width and only its highlight shows.)
#include "audio/karaoke_display.h"
#include "audio/karaoke_timeline.h"
#include "audio/lyric_styles.h"
#include "audio/song_time_key.h"
#include "core/album_model.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace xc;

namespace {

enum Slot { SlotA = 0, SlotB = 1 };

// A script whose line at 00:02 (the first, slot A) or 00:04 (the second, slot B) has `length`
// characters in eight timed groups of Chinese text.
QString writeScript(const QTemporaryDir& folder, int length, Slot slot)
{
    const QString sample = QStringLiteral("星星一颗一颗点亮");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += sample.at(text.size() % sample.size());
    const QString timing = QStringLiteral("625,313,312,625,625,625,625,1250");
    const QString shortLine = QStringLiteral("晚风轻轻吹过河岸");
    QString script;
    script += QStringLiteral("karaoke.add('00:02.000', '00:07.000', '%1', '%2');\n").arg(slot == SlotA ? text : shortLine, timing);
    script += QStringLiteral("karaoke.add('00:04.000', '00:09.000', '%1', '%2');\n").arg(slot == SlotB ? text : shortLine, timing);
    const QString path = folder.filePath(QStringLiteral("line.ksc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
        return {};
    return path;
}

void karaokeFrame(benchmark::State& state, bool appearing)
{
    const int length = int(state.range(0));
    const Slot slot = Slot(state.range(1));
    QTemporaryDir folder;
    AlbumModel model;
    KaraokeStyleRecord row;
    applyDefaultKaraokeStyle(row);
    row.path = writeScript(folder, length, slot);
    model.karaoke.append(row);

    KaraokeTimeline timeline;
    if (!timeline.loadScript(model, 0).ok()) {
        state.SkipWithError("the script could not be read");
        return;
    }
    // Up to the frame before the line's key: the line shows, or (singing) has just begun.
    const int lineStart = slot == SlotA ? 2 : 4;
    const int lastFrame = (appearing ? lineStart - 1 : lineStart) * albumFramesPerSecond;
    for (int frame = 1; frame <= lastFrame; ++frame)
        timeline.advanceDisplay(songTimeKeyOfFrames(frame));
    const QString key = songTimeKeyOfFrames(lastFrame);

    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    for (auto _ : state) {
        timeline.advanceDisplay(key);
        QPainter painter(&canvas);
        paintKaraokeDisplay(painter, timeline.display());
    }
    state.SetLabel(slot == SlotA ? "slot A" : "slot B");
}

void BM_KaraokeAppearFrame(benchmark::State& state) { karaokeFrame(state, true); }
void BM_KaraokeSingFrame(benchmark::State& state) { karaokeFrame(state, false); }

void lengthsAndSlots(benchmark::internal::Benchmark* bench)
{
    for (int length : {8, 100000, 500000})
        for (int slot : {SlotA, SlotB})
            bench->Args({length, slot});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_KaraokeAppearFrame)->Apply(lengthsAndSlots);
BENCHMARK(BM_KaraokeSingFrame)->Apply(lengthsAndSlots);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
