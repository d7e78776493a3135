/*
 * Checks the photo preview in two layers. PhotoPreviewArea copies one photo's template instance,
 * with its slot pictures scaled down, into the album's preview folder. TemplatePreviewWindow plays
 * that copy and then the closing movie, reporting progress through phase() and frame(). Every test
 * builds its own SampleAlbum, so a spoilt or shortened movie never reaches another test. Snapshots
 * of the template root, taken before and compared after, show that previewing never writes to the
 * album's work area. RecordingDialogs collects each notice the window would show, and the window
 * tests print those notices when a wait times out.
 */
#include "ui/photos/template_preview_window.h"

#include "core/album_document.h"
#include "core/progress.h"
#include "core/workspace.h"
#include "media/flash_template_player.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "photos/template_change.h"
#include "render/photo_preview_area.h"
#include "templates/materialisation.h"
#include "templates/startup.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/ui/support/recording_dialogs.h"

#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace xc::ui {
namespace {

// The sample photos imported into a copy of the built data tree, with its real templates.
struct SampleAlbum {
    // startUp runs first so that the catalogue and settings exist before importPhotos and
    // formGroup read them from the model.
    SampleAlbum()
    {
        startUp(model, tree.workspace());
        const QDir samples(test::builtPath(QStringLiteral("smxcwjj/samples")));
        QStringList files;
        for (const QString& name : samples.entryList({QStringLiteral("*.jpg")}))
            files.append(samples.filePath(name));
        // A fixed seed makes the template draws repeat on every run, so tests that look at row 0
        // meet the same template each time.
        const std::unique_ptr<RandomSource> random = seededRandomSource(7);
        // The same random source is handed on to formGroup, which therefore continues the seeded
        // sequence rather than starting a new one.
        const Status imported = importPhotos(model, tree.workspace(), files, noProgress(), *random).status();
        EXPECT_TRUE(imported.ok()) << imported.error().toStdString();
        // The first two photos (landscapes) share the two-photo template, whatever the draws gave.
        for (const TemplateRecord& t : model.catalogue) {
            if (t.package.endsWith(QStringLiteral("13_heng2_staggered.rar"))) {
                // {0, 1} are row indices into model.photos, in the order in which the photos were
                // imported.
                const Status grouped = formGroup(model, tree.workspace(), t, {0, 1}, *random);
                EXPECT_TRUE(grouped.ok()) << grouped.error().toStdString();
            }
        }
    }

    // This is the folder that PhotoPreviewArea and the window write into; tests check that it is
    // gone afterwards to see that removal ran.
    QString previewArea() const { return tree.path(paths::previewArea); }
    // The path is rebuilt from the row's templateFolder on each call, so it names the album's own
    // movie, not the preview copy. Editing it changes what the next preview copies. The row must
    // be a valid index.
    QString instanceMovie(qsizetype row) const
    {
        const QString instance = model.photos[row].templateFolder;
        return instanceFolderPath(tree.workspace(), instance) + instanceMovieName(instance, model.settings.ext1);
    }
    QString closingMovie() const { return closingMoviePath(tree.workspace(), model.settings); }

    // BuiltDataTree is a private copy of the built data tree for each SampleAlbum, with the real
    // templates and samples in it.
    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    AlbumModel model;
};

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    // The pictures carry .rar names, so the file suffix cannot tell the reader their format; it is
    // read from the bytes instead.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QSize pictureSize(const QString& path)
{
    // An unreadable file gives a null image, whose size is 0 × 0.
    return readPicture(path).size();
}

// Rewrites one top-level field of a movie in the album's work area (a Lottie JSON file).
void editMovie(const QString& path, const QString& field, const QJsonValue& value)
{
    // The file is read whole and closed before it is reopened with Truncate, because the rewritten
    // JSON can be shorter than the old text.
    QFile file(path);
    // A failed ASSERT here returns only from editMovie. The calling test carries on, and so fails
    // later.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QJsonObject movie = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // The field must already exist, so a test cannot silently add a field that the movie never
    // had.
    ASSERT_TRUE(movie.contains(field)) << path.toStdString();
    movie.insert(field, value);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(movie).toJson(QJsonDocument::Compact));
}

// The mean difference of two equally sized pictures per channel (0 … 255).
double meanDifference(const QImage& a, const QImage& b)
{
    // Both pictures are converted to RGB32 so that each pixel reads as a QRgb, whatever format the
    // JPEG decoder or the painter produced.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    // Only a's size bounds the loops, so b must be at least as large; callers compare the sizes
    // first.
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // Worked example: two 2 × 1 pictures that differ by 30 in the red of one pixel give a sum of
    // 30, divided by 3 · 2 · 1 = 6, which is 5.0.
    return double(sum) / (3.0 * x.width() * x.height());
}

// Returns the first push button anywhere below the window whose caption equals the text exactly,
// or null if there is none.
QPushButton* button(const QWidget& window, const QString& caption)
{
    for (QPushButton* candidate : window.findChildren<QPushButton*>())
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

TEST(PhotoPreviewArea, SlotPicturesAreScaledFromTheAlbumSizeToThePreviewSize)
{
    // Each expected value fits the picture inside 800 × 450 and keeps its aspect. For 810 × 1080
    // the height limits: 810 · 450 / 1080 = 337.5, which becomes 337.
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({1920, 1080}), QSize(800, 450));
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({810, 1080}), QSize(337, 450));
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({1, 1}), QSize(0, 0));  // callers keep at least a pixel
    // A high-density screen gets as many more pixels, never more than the slot picture has.
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({1920, 1080}, 2.0), QSize(1600, 900));
    // At 2.0 the box doubles to 1600 × 900, so 810 · 900 / 1080 = 675.
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({810, 1080}, 2.0), QSize(675, 900));
    // At 3.0 the fit would be 2400 × 1350, which is larger than the 960 × 540 source, so the
    // source size is kept.
    EXPECT_EQ(PhotoPreviewArea::previewPictureSize({960, 540}, 3.0), QSize(960, 540));
}

TEST(PhotoPreviewArea, PreparesACopyAndLeavesTheAlbumsWorkAreaAlone)
{
    SampleAlbum album;
    // The snapshot is taken before anything is prepared, so that any write made by prepare, the
    // second prepare or the start picture would show up at the end.
    const auto workArea = test::snapshot(album.tree.path(paths::templateRoot));
    // A row of a template with several slots shows that every slot gets its copy.
    qsizetype row = 0;
    // Finds the first row whose template has two or more slots. The ASSERT below fails if there is
    // none, which the grouping of rows 0 and 1 in SampleAlbum is there to prevent.
    while (row < album.model.photos.count() && album.model.photos[row].templatePhotoCount.toInt() < 2)
        ++row;
    ASSERT_LT(row, album.model.photos.count());
    const PhotoRecord& photo = album.model.photos[row];
    PhotoPreviewArea area(album.tree.workspace(), album.model.settings);

    ASSERT_TRUE(area.prepare(album.model, row).ok());
    EXPECT_TRUE(QFile::exists(area.instanceMoviePath()));
    EXPECT_TRUE(QFile::exists(area.closingMoviePath()));
    // The copy's folder is taken from the movie path that prepare reports, not built by the test,
    // so the check follows wherever prepare puts it.
    const QString instanceFolder = QFileInfo(area.instanceMoviePath()).path() + QLatin1Char('/');
    const QString albumFolder = instanceFolderPath(album.tree.workspace(), photo.templateFolder);
    // Slots are numbered from 1. Each copy must have exactly the scaled size of the album's own
    // picture in the same slot.
    for (int k = 1; k <= photo.templatePhotoCount.toInt(); ++k) {
        const QString name = QStringLiteral("picture_%1.rar").arg(k);
        EXPECT_EQ(pictureSize(instanceFolder + name), PhotoPreviewArea::previewPictureSize(pictureSize(albumFolder + name))) << k;
    }
    // A second prepare over the same area rewrites every slot at the new density, so prepare can
    // be called again without first calling remove.
    ASSERT_TRUE(area.prepare(album.model, row, 2.0).ok());
    for (int k = 1; k <= photo.templatePhotoCount.toInt(); ++k) {
        const QString name = QStringLiteral("picture_%1.rar").arg(k);
        EXPECT_EQ(pictureSize(instanceFolder + name), PhotoPreviewArea::previewPictureSize(pictureSize(albumFolder + name), 2.0)) << k;
    }
    // writeDesignedStartPicture writes the picture_0 that a template opens from, at the full
    // preview size rather than a scaled one.
    ASSERT_TRUE(area.writeDesignedStartPicture(PhotoPreviewArea::previewSize).ok());
    EXPECT_EQ(pictureSize(album.previewArea() + QStringLiteral("pic/picture_0.rar")), PhotoPreviewArea::previewSize);
    EXPECT_EQ(test::snapshot(album.tree.path(paths::templateRoot)), workArea);
    // remove deletes the whole preview folder, not just the files written above.
    area.remove();
    EXPECT_FALSE(QDir(album.previewArea()).exists());
}

TEST(PhotoPreviewArea, FailsNamingTheFileItCannotUse)
{
    // Each case damages one file in a fresh album and returns the path that prepare's error
    // message must name.
    struct Case {
        const char* what;
        std::function<QString(const SampleAlbum&)> spoil;  // returns the file the error names
    };
    const QList<Case> cases{
        {"instance movie missing",
         [](const SampleAlbum& album) {
             QFile::remove(album.instanceMovie(0));
             return album.instanceMovie(0);
         }},
        {"fitted photo unreadable",
         [](const SampleAlbum& album) {
             // Non-picture bytes in the album's first slot make the read fail while prepare is
             // scaling the slot pictures.
             const QString path = instanceFolderPath(album.tree.workspace(), album.model.photos[0].templateFolder) +
                                  QStringLiteral("picture_1.rar");
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a picture");
             return path;
         }},
    };
    for (const Case& c : cases) {
        // A fresh album for each case keeps one spoilt file from causing the next case's failure.
        SampleAlbum album;
        const QString spoilt = c.spoil(album);
        PhotoPreviewArea area(album.tree.workspace(), album.model.settings);
        const Status prepared = area.prepare(album.model, 0);
        ASSERT_FALSE(prepared.ok()) << c.what;
        EXPECT_TRUE(prepared.error().contains(spoilt)) << c.what << ": " << prepared.error().toStdString();
    }
}

TEST(TemplatePreviewWindow, PlaysTheTemplateStopsAndReturns)
{
    SampleAlbum album;
    const auto workArea = test::snapshot(album.tree.path(paths::templateRoot));
    test::RecordingDialogs dialogs;
    TemplatePreviewWindow window(album.model, album.tree.workspace(), dialogs, 0);
    window.show();
    // Waits up to 10 s for frame 10, proof that playback advanced. On a timeout the notices are
    // printed, since a failed load shows one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frame() >= 10; }, 10000)) << dialogs.messages.join(' ').toStdString();
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Template);
    EXPECT_FALSE(window.picture().isNull());
    // The designed start picture is in place while the template plays.
    EXPECT_TRUE(QFile::exists(album.previewArea() + QStringLiteral("pic/picture_0.rar")));

    button(window, QStringLiteral("停止"))->click();
    const int stoppedAt = window.frame();
    // 120 ms of event processing gives a running timer time to advance. The frame must still be
    // where the stop left it.
    QTest::qWait(120);
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Stopped);
    EXPECT_EQ(window.frame(), stoppedAt);

    button(window, QStringLiteral("播放"))->click();  // starts over from the first frame
    EXPECT_LT(window.frame(), stoppedAt);
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Template);
    // 返回 hides the window, removes the preview copy and must raise no notice.
    button(window, QStringLiteral("返回"))->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QDir(album.previewArea()).exists());
    EXPECT_EQ(test::snapshot(album.tree.path(paths::templateRoot)), workArea);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(TemplatePreviewWindow, TheTemplatesLastFrameOpensTheClosingMovieWhichPlaysToItsEnd)
{
    SampleAlbum album;
    constexpr int frames = 12;  // short movies keep the test short
    // "op" is the Lottie out point. Setting it to 12 in both movies makes each play frames 0 … 11,
    // so both phases end quickly.
    editMovie(album.instanceMovie(0), QStringLiteral("op"), frames);
    editMovie(album.closingMovie(), QStringLiteral("op"), frames);
    test::RecordingDialogs dialogs;
    TemplatePreviewWindow window(album.model, album.tree.workspace(), dialogs, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.phase() == TemplatePreviewWindow::Phase::Closing; }, 10000))
        << dialogs.messages.join(' ').toStdString();
    // Read at the moment the closing movie starts, this is what the window wrote as the closing
    // movie's start picture.
    const QImage closingStart = readPicture(album.previewArea() + QStringLiteral("pic/picture_0.rar"));

    // The template's last frame, painted afresh from the designed start picture.
    PhotoPreviewArea area(album.tree.workspace(), album.model.settings);
    // Rewriting the designed start picture and painting frame 11 of the preview's template copy
    // reproduces the frame the window should have handed on.
    ASSERT_TRUE(area.writeDesignedStartPicture(PhotoPreviewArea::previewSize).ok());
    FlashTemplatePlayer player(PhotoPreviewArea::previewSize);
    ASSERT_TRUE(player.Movie(album.previewArea() + QStringLiteral("tp_wjj/wj_yl_xg%1/wj_yl_xg_%1.rar")
                                                       .arg(album.model.photos[0].templateFolder))
                    .ok());
    player.FrameNum(frames - 1);
    const QImage lastFrame = player.paintFrame();
    ASSERT_EQ(closingStart.size(), lastFrame.size());
    // A mean of under 2 per channel allows for JPEG noise but not for a different picture.
    EXPECT_LT(meanDifference(closingStart, lastFrame), 2.0);  // JPEG leaves a little noise
    // ... and not the start picture the template opened from.
    const QImage designed = readPicture(album.tree.path(QStringLiteral("smxcwjj/pictures/start.jpg")))
                                .scaled(PhotoPreviewArea::previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The designed picture is stretched to the preview size without keeping its aspect. A
    // difference above 5 shows that picture_0 was replaced, not left as it was.
    EXPECT_GT(meanDifference(closingStart, designed), 5.0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.phase() == TemplatePreviewWindow::Phase::Stopped; }, 10000));
    // The closing movie stopped on its own last frame, 12 − 1 = 11.
    EXPECT_EQ(window.frame(), frames - 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();

    // 播放 starts again from the first template frame.
    window.play();
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Template);
    EXPECT_EQ(window.frame(), 0);
    window.close();  // the frame's close button: as 返回
    EXPECT_FALSE(QDir(album.previewArea()).exists());
}

TEST(TemplatePreviewWindow, AMovieWithAWrongMarkerEndsThePreviewWithANotice)
{
    SampleAlbum album;
    // The movie's markers are replaced by a single marker whose comment the preview does not
    // accept, so loading the copy fails.
    editMovie(album.instanceMovie(0), QStringLiteral("markers"),
              QJsonArray{QJsonObject{{"tm", 0}, {"dr", 0}, {"cm", "l_x_z_f_c=something_else"}}});
    test::RecordingDialogs dialogs;
    TemplatePreviewWindow window(album.model, album.tree.workspace(), dialogs, 0);
    window.show();
    // The notice comes after show(), once loading has run; the window then hides itself, stops and
    // removes the preview area.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.isEmpty(); }, 10000));
    EXPECT_TRUE(dialogs.messages.first().startsWith(QStringLiteral("模板无法载入："))) << dialogs.messages.first().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Stopped);
    EXPECT_FALSE(QDir(album.previewArea()).exists());
}

TEST(TemplatePreviewWindow, ClosedBeforeItsPreparationLeavesNothingBehind)
{
    SampleAlbum album;
    test::RecordingDialogs dialogs;
    TemplatePreviewWindow window(album.model, album.tree.workspace(), dialogs, 0);
    window.show();
    // qWait lets any queued work run. Frame -1 then shows that no frame was ever painted after the
    // reject.
    window.reject();  // Esc or the close button, before the preparation had its turn
    QTest::qWait(100);
    EXPECT_EQ(window.phase(), TemplatePreviewWindow::Phase::Stopped);
    EXPECT_EQ(window.frame(), -1);
    EXPECT_FALSE(QDir(album.previewArea()).exists());
}

TEST(TemplatePreviewWindow, NeedsPhotosAndASelection)
{
    test::TestTree tree;
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    // open is static: it checks the document before any window is built, so an empty album only
    // raises the notice.
    TemplatePreviewWindow::open(nullptr, document, tree.workspace(), dialogs, 0);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("没有找到相片文件，不能预览效果！")});

    SampleAlbum album;
    document.startFrom(album.model);
    dialogs.messages.clear();
    // A selection of -1 means no row is selected, and open refuses it even though the album has
    // photos.
    TemplatePreviewWindow::open(nullptr, document, album.tree.workspace(), dialogs, -1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("没有选中相片文件！")});
    // Refusing to open never marks the document as modified.
    EXPECT_FALSE(document.isModified());
}

}  // namespace
}  // namespace xc::ui
