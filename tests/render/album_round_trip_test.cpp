/*
 * Builds an album with photos, a crop, a changed template, a song with lyrics and karaoke script,
 * a text effect, a picture effect and an intro video, renders it to AVI, and writes the album
 * file. A second test tree with its own data folder then reads that file, lays it over its own
 * started model and remakes the working files from the rows. The test then requires equal tables
 * and a byte-identical render.
 */
#include "audio/binding.h"
#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_file.h"
#include "core/album_opening.h"
#include "core/keywords.h"
#include "core/progress.h"
#include "effects/picture_effects.h"
#include "effects/text_effects.h"
#include "media/intro_video.h"
#include "photos/photo_crop.h"
#include "photos/photo_import.h"
#include "photos/template_change.h"
#include "photos/working_files.h"
#include "render/render_job.h"
#include "templates/startup.h"
#include "tests/conversion/test_video.h"
#include "tests/photos/photo_fixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace xc;
using namespace xc::test;

namespace {

// Every render uses the same 160x88 request so that the output files can be compared byte for
// byte. A failed job is recorded, but the file is still read.
QByteArray render(const AlbumModel& album, const Workspace& workspace, const QString& output)
{
    RenderJob job(album, workspace, RenderRequest{output, QSize(160, 88)});
    const RenderResult result = job.run();
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return readFile(output);
}

// An album with every kind of content, saved, then opened by another run on its own data folder
// (working files made again from the rows): the same tables, and the render the same file.
TEST(AlbumRoundTrip, ASavedAlbumOpenedByAnotherRunRendersTheSameFile)
{
    QTemporaryDir media;
    const TestTree first(TestTree::Contents::BuiltDataTree);
    const Workspace& ws = first.workspace();
    AlbumModel album;
    startUp(album, ws);
    QStringList photos;
    for (int i = 0; i < 3; ++i)
        photos << writePhoto(media.path(), QStringLiteral("P%1.jpg").arg(i + 1), {320, 240}, 1, QColor::fromHsv(i * 120, 220, 220));
    // A seeded random source makes the template choices repeatable.
    ASSERT_TRUE(importPhotos(album, ws, photos, noProgress(), *seededRandomSource(3)).status().ok());
    ASSERT_TRUE(setPhotoCrops(album, ws, {{1, PhotoCrop{QRect(40, 30, 160, 120), 1}}}).ok());
    bool changed = false;
    // Tries each landscape template in turn and stops at the first one that differs from row 0's
    // package and that changeTemplate accepts.
    for (const TemplateRecord& t : album.landscapeTemplates) {
        if (t.package != album.photos[0].templatePackage && changeTemplate(album, ws, 0, t, *seededRandomSource(5)).ok()) {
            changed = true;
            break;
        }
    }
    ASSERT_TRUE(changed);
    const QString songs = first.path(QStringLiteral("yinyuegeci/甜蜜蜜"));
    ASSERT_TRUE(importMusic(album, ws, {songs + QStringLiteral(".mp3")}).status().ok());
    ASSERT_TRUE(importLyrics(album, ws, {songs + QStringLiteral(".lrc")}).status().ok());
    ASSERT_TRUE(importKaraokeScripts(album, {songs + QStringLiteral(".ksc")}).status().ok());
    // Binds song 0 to lyrics row 0 only when the import left it unbound.
    if (!boundLyricsRow(album, 0))
        bindSongToLyrics(album, 0, 0);
    ASSERT_EQ(boundLyricsRow(album, 0), 0);
    album.lyrics[0].fontSize = QStringLiteral("28");
    TextEffectDraft caption;
    caption.text = QStringLiteral("新婚快乐");
    ASSERT_TRUE(addTextEffect(album.textEffects, caption).ok());
    QImage heart(64, 64, QImage::Format_ARGB32);
    heart.fill(QColor(220, 30, 60, 180));
    const QString heartPath = media.filePath(QStringLiteral("heart.png"));
    ASSERT_TRUE(heart.save(heartPath));
    ASSERT_TRUE(addPictureEffect(album.pictureEffects, PictureEffectDraft{heartPath, 0.5, 3, QRect(100, 100, 300, 300), 80}).ok());
    const QString intro = writeTestVideo(media.filePath(QStringLiteral("intro.mp4")), 20, {320, 180}, Qt::blue, Qt::green);
    const Result<IntroVideoInfo> introInfo = probeIntroVideo(intro);
    ASSERT_TRUE(introInfo.ok()) << introInfo.error().toStdString();
    album.settings.introVideo = intro;
    album.settings.introFrames = introInfo.value().albumFrames;
    album.settings.tvSystem = kw::tvNtsc;
    album.settings.quality = kw::qualityNormal;
    album.settings.outputKind = kw::kindAvi;
    const QByteArray before = render(album, ws, media.filePath(QStringLiteral("before.avi")));
    // More than 10000 bytes rules out an empty or header-only render.
    ASSERT_GT(before.size(), 10000);

    const QString albumPath = media.filePath(QStringLiteral("婚礼.xcalbum"));
    ASSERT_TRUE(writeAlbumFile(album, albumPath).ok());

    const TestTree second(TestTree::Contents::BuiltDataTree);
    AlbumModel started;
    startUp(started, second.workspace());
    const Result<AlbumModel> read = readAlbumFile(albumPath);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // The read rows are laid over the second run's started model before any working files are
    // made.
    const AlbumModel opened = albumOverThisRun(read.value(), started);
    ASSERT_TRUE(remakeWorkingFiles(opened, second.workspace(), noProgress()).ok());
    // Each run installs its own copy of a package, so both sides are compared by file name only.
    for (PhotoTable* rows : {&album.photos, const_cast<PhotoTable*>(&opened.photos)})
        for (PhotoRecord& row : *rows)
            row.templatePackage = QFileInfo(row.templatePackage).fileName();  // each run's own installed copy
    EXPECT_EQ(opened.photos, album.photos);
    EXPECT_EQ(opened.music, album.music);
    EXPECT_EQ(opened.lyrics, album.lyrics);
    EXPECT_EQ(opened.karaoke, album.karaoke);
    EXPECT_EQ(opened.textEffects, album.textEffects);
    EXPECT_EQ(opened.pictureEffects, album.pictureEffects);
    EXPECT_EQ(opened.settings.introVideo, album.settings.introVideo);
    EXPECT_EQ(opened.settings.tvSystem, kw::tvNtsc);
    EXPECT_TRUE(render(opened, second.workspace(), media.filePath(QStringLiteral("after.avi"))) == before);
}

}  // namespace
