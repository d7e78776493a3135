// A 1,000-photo album through 100 varied undo steps (exchanges, deletions, crops, setting
// changes): the growth of the process's resident memory the undo history costs, goal under
// 200 MB. Rows only: no photo is decoded, so the figure is the history's own.
#include "bench/thumbnailed_album.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "core/workspace.h"
#include "photos/board_order.h"
#include "photos/board_thumbnails.h"
#include "photos/photo_crop.h"
#include "photos/photo_deletion.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <cstdio>

using namespace xc;

namespace {

constexpr int photoCount = 1000;
constexpr int steps = 100;


// The resident set of this process, in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    qFatal("no VmRSS in /proc/self/status");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const test::TestTree tree;
    const Workspace& workspace = tree.workspace();
    AlbumModel album;
    bench::fillThumbnailedAlbum(album, workspace, photoCount);
    AlbumDocument document;
    document.startFrom(album);
    album = AlbumModel();
    const long before = residentKb();

    // The crop is written as the crop dialog leaves it; fitting it would need the photo files.
    QRandomGenerator random(1);
    const auto row = [&](const AlbumModel& a) { return qsizetype(random.bounded(int(a.photos.count()))); };
    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < steps; ++step) {
        switch (step % 5) {
        case 0:
        case 1:
            document.change(QStringLiteral("交换相片"), [&](AlbumModel& a) { exchangePhotos(a, workspace, row(a), row(a)); });
            break;
        case 2:
            document.change(QStringLiteral("删除"), [&](AlbumModel& a) { deletePhoto(a, workspace, row(a)); });
            break;
        case 3:
            document.change(QStringLiteral("相片剪裁"), [&](AlbumModel& a) {
                const PhotoCrop crop{QRect(int(random.bounded(1000)), int(random.bounded(750)), 3000, 2250), int(random.bounded(4))};
                a.photos[row(a)].crop = photoCropText(crop);
            });
            break;
        default:
            document.change(QStringLiteral("电视制式"), [](AlbumModel& a) {
                a.settings.tvSystem = a.settings.tvSystem == kw::tvPal ? kw::tvNtsc : kw::tvPal;
            });
        }
    }
    const double stepsMs = double(timer.nsecsElapsed()) / 1e6;
    const long after = residentKb();
    timer.restart();
    while (document.undoStack().canUndo())
        document.undoStack().undo();
    while (document.undoStack().canRedo())
        document.undoStack().redo();
    const double walkMs = double(timer.nsecsElapsed()) / 1e6;

    const double growthMb = double(after - before) / 1024.0;
    std::printf("%d photos, %d steps in the undo history (%.0f ms; undo all and redo all %.1f ms)\n", photoCount,
                int(document.undoStack().count()), stepsMs, walkMs);
    std::printf("resident memory %.1f MB before, %.1f MB after: growth %.1f MB   goal < 200\n", before / 1024.0,
                after / 1024.0, growthMb);
    return growthMb < 200 ? 0 : 1;
}
