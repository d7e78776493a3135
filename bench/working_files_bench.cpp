// A 1,000-photo album: the undo of "全删" (its working files taken back from aside, goal < 1 s),
// its redo, the undo of deleting one photo, and for reference a full remake of every working
// file from the tables.
#include "core/album_document.h"
#include "core/album_model.h"
#include "core/file_ops.h"
#include "core/progress.h"
#include "photos/jpeg_codec.h"
#include "photos/photo_deletion.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "photos/working_files.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <thread>

using namespace xc;

namespace {

// The 1000 files cycle through 25 distinct pictures (file i holds picture i % 25), so only 25
// encodes are needed; file 25 has the same bytes as file 0.
constexpr int photoCount = 1000;
constexpr int distinctPictures = 25;

// A 1600 × 1200 scene of a gradient and 200 ellipses, with no noise pass. The same seed always
// gives the same bytes.
QByteArray pictureLike(quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, image.width(), image.height());
    sky.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 160, 120));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), int(random.bounded(256)), int(random.bounded(256)), 200));
        const int w = 20 + int(random.bounded(image.width() / 8));
        painter.drawEllipse(int(random.bounded(image.width())), int(random.bounded(image.height())), w, w * 2 / 3);
    }
    painter.end();
    return encodeJpeg(image, 92).value();
}

double msOf(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    const Workspace& workspace = tree.workspace();
    const QString photoDir = tree.path(QStringLiteral("photos"));
    QDir().mkpath(photoDir);
    std::printf("Making %d photos of 1600 x 1200 and importing them ...\n", photoCount);
    QList<QByteArray> pictures;
    for (int i = 0; i < distinctPictures; ++i)
        pictures << pictureLike(quint32(i + 1));
    QStringList files;
    for (int i = 0; i < photoCount; ++i) {
        // Files are numbered from 0000 to 0999, so name order matches the list order.
        const QString path = QStringLiteral("%1/photo_%2.jpg").arg(photoDir).arg(i, 4, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pictures[i % distinctPictures]) != pictures[i % distinctPictures].size())
            qFatal("cannot write %s", qPrintable(path));
        files << path;
    }

    AlbumModel album;
    startUp(album, workspace);
    QElapsedTimer timer;
    timer.start();
    // The import is timed only as a reference for the other figures; seed 1 makes its template
    // draws repeatable.
    const Status imported = importPhotos(album, workspace, files, noProgress(), *seededRandomSource(1)).status();
    // Every one of the 1000 photos must become a row; otherwise the figures below would measure a
    // smaller album.
    if (!imported.ok() || album.photos.count() != photoCount)
        qFatal("import failed: %s", qPrintable(imported.error()));
    const double importMs = msOf(timer);

    AlbumDocument document;
    document.startFrom(album);
    // Set up before any change below; any failure it reports aborts the run with its message.
    followWorkingFiles(document, workspace, [](const Status& failed) { qFatal("%s", qPrintable(failed.error())); });
    timer.restart();
    // The deletion runs inside document.change, so it becomes one undo step that the timings below
    // undo and redo.
    document.change(QStringLiteral("全删"), [&](AlbumModel& a) {
        if (Status deleted = deleteAllPhotos(a, workspace); !deleted.ok())
            qFatal("%s", qPrintable(deleted.error()));
    });
    const double deleteMs = msOf(timer);
    timer.restart();
    document.undoStack().undo();
    const double undoMs = msOf(timer);
    // album is the local copy taken before startFrom and still holds all 1000 rows, so its last
    // row names an instance folder that the undo has to have brought back.
    if (!QFile::exists(instanceFolderPath(workspace, album.photos.last().templateFolder)))
        qFatal("undo brought no instance folder back");
    timer.restart();
    document.undoStack().redo();
    const double redoMs = msOf(timer);
    // Undone once more, so the document holds the whole album again for the single-photo step.
    document.undoStack().undo();

    // One photo of a single-photo template deleted from the middle: its undo makes that photo's
    // files again and moves every later one back by a rename.
    qsizetype single = photoCount / 2;
    // The search starts at row 500 and walks forward to the first photo whose template holds one
    // photo. It takes it that such a row exists from there to the end.
    while (album.photos[single].templatePhotoCount != QStringLiteral("1"))
        ++single;
    // single indexes the local copy, whose rows match the document's album after the last undo.
    document.change(QStringLiteral("删除"), [&](AlbumModel& a) { deletePhoto(a, workspace, single); });
    timer.restart();
    document.undoStack().undo();
    const double undoOneMs = msOf(timer);

    // Every working file made again from the tables, as for an opened album.
    for (const QString& folder : {paths::thumbnailRoot, paths::templateRoot})
        deleteTree(workspace, workspace.path(folder));
    // With both roots deleted just before, the timing covers building every thumbnail and template
    // file from nothing.
    timer.restart();
    // The remake works from the local copy's tables, not from the document.
    const Status remade = remakeWorkingFiles(album, workspace, noProgress());
    const double remakeMs = msOf(timer);
    if (!remade.ok())
        qFatal("remake failed: %s", qPrintable(remade.error()));

    std::printf("\n%-40s %10s\n", qPrintable(QStringLiteral("%1 photos").arg(photoCount)), "ms");
    std::printf("%-40s %10.0f\n", "import (reference)", importMs);
    std::printf("%-40s %10.0f\n", "delete all (files put aside)", deleteMs);
    std::printf("%-40s %10.0f   goal < 1000\n", "undo of delete all", undoMs);
    std::printf("%-40s %10.0f\n", "redo of delete all", redoMs);
    std::printf("%-40s %10.0f\n", "undo of deleting one photo", undoOneMs);
    std::printf("%-40s %10.0f\n", "full remake from the tables", remakeMs);
    std::printf("\n%u hardware threads.\n", std::thread::hardware_concurrency());
    // The exit status is 1 when the undo of "全删" misses the 1 s goal, so a script can check it.
    return undoMs < 1000 ? 0 : 1;
}
