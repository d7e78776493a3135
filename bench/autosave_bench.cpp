// A 1,000-photo album (rows only) autosaved: the longest time the UI thread is held by one copy
// (goal < 20 ms), beside the time until the copy is on disk, which the worker spends.
#include "core/album_autosave.h"
#include "core/album_document.h"
#include "bench/median.h"
#include "bench/photo_rows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace xc;
using namespace std::chrono_literals;

namespace {

constexpr int photoCount = 1000;
constexpr int rounds = 15;

double msOf(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    AlbumDocument document;
    AlbumAutosave autosave(document, dir.path());
    autosave.setDelays(0ms, 0ms);
    bool written = false;
    QObject::connect(&autosave, &AlbumAutosave::written, [&] { written = true; });
    QObject::connect(&autosave, &AlbumAutosave::failed, [](const QString& message) {
        std::fprintf(stderr, "autosave failed: %s\n", qPrintable(message));
        std::exit(1);
    });

    document.change(QStringLiteral("导入照片"), [](AlbumModel& album) {
        for (int i = 1; i <= photoCount; ++i)
            album.photos.append(bench::singlePhotoRow(i));
    });

    std::vector<double> held;
    std::vector<double> onDisk;
    for (int round = 0; round < rounds; ++round) {
        document.change(QStringLiteral("设置"), [&](AlbumModel& album) { album.settings.templateCounter = QString::number(round + 10); });
        written = false;
        double longest = 0;
        QElapsedTimer total;
        total.start();
        // Every turn of the event loop until the copy is written: the longest one is what the
        // window would feel.
        while (!written) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, msOf(turn));
        }
        held.push_back(longest);
        onDisk.push_back(msOf(total));
    }
    const double heldMs = bench::median(held);
    std::printf("autosave of a %d-photo album: UI thread held %.2f ms (median of the longest turn, goal < 20 ms), "
                "copy on disk after %.1f ms\n",
                photoCount, heldMs, bench::median(onDisk));
    return heldMs < 20.0 ? 0 : 1;
}
