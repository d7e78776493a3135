/*
 * Drives a document through 200 seeded random user actions and checks that undoing all of them,
 * and then redoing all of them, gives back both the album tables and the working files byte for
 * byte. namedFiles lists the files that the tables refer to, workingFiles snapshots what the
 * folders actually hold, and expectFolderMatches compares the two. The fixture imports 20 photos,
 * two songs each with lyrics, and one karaoke script. The action choices come from an mt19937 with
 * a fixed seed, and the imports and refills use a seeded RandomSource, so every run draws the same
 * sequence.
 */
#include "audio/binding.h"
#include "audio/board_swap.h"
#include "audio/board_thumbnails.h"
#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "audio/music_lyrics_deletion.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "core/progress.h"
#include "effects/text_effects.h"
#include "photos/board_order.h"
#include "photos/board_thumbnails.h"
#include "photos/photo_crop.h"
#include "photos/photo_deletion.h"
#include "photos/photo_import.h"
#include "photos/template_change.h"
#include "photos/working_files.h"
#include "templates/materialisation.h"
#include "tests/photos/photo_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace xc;
using namespace xc::test;

namespace {

// The working files the tables name, each as its path below the working folder.
QSet<QString> namedFiles(const AlbumModel& album, const Workspace& ws)
{
    QSet<QString> named;
    // Paths are made relative to the working folder root so they compare with the keys that
    // workingFiles builds from the paths:: folder names.
    const auto add = [&](const QString& path) { named << QDir(ws.path(QString())).relativeFilePath(path); };
    // Tiles are numbered from 1, so row 0 names tile 1.
    for (qsizetype r = 0; r < album.photos.count(); ++r)
        add(boardThumbnailPath(ws, album.settings, r + 1));
    // Rows sharing a templateFolder name the same instance movie, and the set keeps that path
    // once.
    for (const PhotoRecord& row : album.photos)
        add(instanceFolderPath(ws, row.templateFolder) + instanceMovieName(row.templateFolder, album.settings.ext1));
    for (qsizetype r = 0; r < album.music.count(); ++r)
        add(boardThumbnailPath(ws, album.settings, AudioBoard::Music, r + 1));
    for (qsizetype r = 0; r < album.lyrics.count(); ++r)
        add(boardThumbnailPath(ws, album.settings, AudioBoard::Lyrics, r + 1));
    if (!album.photos.isEmpty())
        add(closingMoviePath(ws, album.settings));  // the closing template comes with the photos
    return named;
}

// What the working folders hold: every board tile, and every file of every instance folder.
QMap<QString, QByteArray> workingFiles(const Workspace& ws)
{
    QMap<QString, QByteArray> files;
    // Only plain files directly in each thumbnail folder are read (QDir::Files), keyed as folder
    // name plus file name.
    for (const QString& folder : {paths::photoThumbnails, paths::musicThumbnails, paths::lyricsThumbnails}) {
        for (const QFileInfo& file : QDir(ws.path(folder)).entryInfoList(QDir::Files))
            files.insert(folder + file.fileName(), readFile(file.filePath()));
    }
    // Each instance folder is snapshotted whole, and every file inside is keyed below the instance
    // folder's name.
    for (const QFileInfo& instance : QDir(ws.path(paths::templateWorkArea)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = paths::templateWorkArea + instance.fileName() + QLatin1Char('/');
        const QMap<QString, QByteArray> inside = snapshot(instance.filePath());
        for (auto it = inside.cbegin(); it != inside.cend(); ++it)
            files.insert(folder + it.key(), it.value());
    }
    return files;
}

// Every tile and instance movie the tables name is there, and no tile or instance folder is left
// over that no row names.
void expectFolderMatches(const AlbumModel& album, const Workspace& ws)
{
    const QSet<QString> named = namedFiles(album, ws);
    QSet<QString> tiles, instances, namedInstances;
    for (const QString& path : workingFiles(ws).keys()) {
        // Instance files are grouped by their folder: section(…, 0, -2) drops the last path
        // segment, so "<area>3/x.png" becomes "<area>3".
        if (path.startsWith(paths::templateWorkArea))
            instances << path.section(QLatin1Char('/'), 0, -2);
        else
            tiles << path;
    }
    for (const QString& path : named) {
        // Every file the tables name must exist, instance movies included.
        EXPECT_TRUE(QFileInfo::exists(ws.path(path))) << "missing " << path.toStdString();
        if (path.startsWith(paths::templateWorkArea))
            namedInstances << path.section(QLatin1Char('/'), 0, -2);
        else
            EXPECT_TRUE(tiles.remove(path));
    }
    EXPECT_TRUE(tiles.isEmpty()) << "left over " << QStringList(tiles.values()).join(' ').toStdString();
    // Instances are compared by folder, so the files inside a named instance folder are checked
    // only by the byte comparisons in the test.
    EXPECT_EQ(instances, namedInstances);
}

// A seeded sequence of user actions over photos, songs, lyrics, karaoke, effects and settings:
// undoing them all gives back the first album and its working files exactly, and redoing them
// all the last.
class UndoSequence : public ::testing::Test {
protected:
    // Photos are written and imported before the songs, lyrics and karaoke, so the started album
    // already holds all four tables.
    void SetUp() override
    {
        model = startedAlbum(tree);
        // Of the 24 photos, every fourth one (i = 3, 7, …) is portrait. The first 20 are imported,
        // and the last 4 are kept as spares for the add-photo action.
        for (int i = 0; i < 24; ++i) {
            const bool portrait = i % 4 == 3;
            // Hues step by 15 degrees, 0 to 345, so no two photos share a tint.
            const QColor tint = QColor::fromHsv(i * 15, 200, 200);
            (i < 20 ? photos : spare) << writePhoto(photoDir.path(), QStringLiteral("P%1.jpg").arg(i + 1),
                                                    portrait ? QSize(120, 160) : QSize(160, 120), 1, tint);
        }
        ASSERT_TRUE(importPhotos(model, ws(), photos, noProgress(), *random).status().ok());

        const QString song = sourcePath(QStringLiteral("tests/audio/data/cbr_info.mp3"));
        QStringList songs, lyrics;
        // The same MP3 is copied under two names, and each copy gets a one-line LRC file.
        for (const QString name : {"一", "二"}) {
            ASSERT_TRUE(QFile::copy(song, tree.path(name + ".mp3")));
            songs << tree.path(name + ".mp3");
            tree.writeFile(name + ".lrc", "[00:01.00]x\n");
            lyrics << tree.path(name + ".lrc");
        }
        // One karaoke row, so the karaoke action can delete it and import it again.
        tree.writeFile("k.ksc", "karaoke.add('00:01.000', '00:02.000', '一', '500');\n");
        ASSERT_TRUE(importMusic(model, ws(), songs).status().ok());
        ASSERT_TRUE(importLyrics(model, ws(), lyrics).status().ok());
        ASSERT_TRUE(importKaraokeScripts(model, {tree.path("k.ksc")}).status().ok());
        // Kept so the add-music action can import either song again.
        songFiles = songs;
    }

    const Workspace& ws() const { return tree.workspace(); }
    // Draws uniformly from 0 to count − 1. A count of 0 would give an invalid range, so every
    // caller checks for emptiness first.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine); }

    TestTree tree;
    QTemporaryDir photoDir;
    AlbumModel model;
    QStringList photos, spare, songFiles;
    // Used by photo imports, refills and template changes, apart from the engine that picks
    // actions and their arguments.
    std::unique_ptr<RandomSource> random = seededRandomSource(20261213);
    std::mt19937 engine{7};
};

TEST_F(UndoSequence, UndoingEveryStepGivesBackTheStartAndRedoingThemTheEnd)
{
    AlbumDocument document;
    // 0 removes the limit, so every step of the sequence can be undone back to the start.
    document.undoStack().setUndoLimit(0);  // the product keeps 100 steps; this walks all of them
    document.startFrom(model);
    QStringList failures;
    // Each error from restoring working files during any step or any undo or redo is kept and
    // checked at the end.
    followWorkingFiles(document, ws(), [&](const Status& s) { failures << s.error(); });

    // Each action draws its own arguments and works on the album it is handed; an action that
    // cannot apply (no photos, a template that does not fit) leaves it as it was.
    const auto photoRow = [&](const AlbumModel& a) { return qsizetype(pick(int(a.photos.count()))); };
    const std::pair<const char*, std::function<void(AlbumModel&)>> actions[] = {
        {"交换相片", [&](AlbumModel& a) {
             // The two drawn rows may be the same.
             if (a.photos.count() > 1)
                 exchangePhotos(a, ws(), photoRow(a), photoRow(a));
         }},
        {"删除相片", [&](AlbumModel& a) {
             // Deleting only from 6 photos up keeps the album from running out of photos over 200
             // steps.
             if (a.photos.count() < 6)
                 return;
             const qsizetype row = photoRow(a);
             // When the deletion leaves a gap that must be filled, a random album photo is put in
             // at the same row within the same step.
             if (deletePhoto(a, ws(), row) == DeletionOutcome::RefillNeeded) {
                 ASSERT_TRUE(refillWithRandomAlbumPhoto(a, ws(), row, *random).ok());
             }
         }},
        {"添加相片", [&](AlbumModel& a) {
             // Adds one of the four spare photos, drawn at random, so the same spare can be added
             // more than once.
             ASSERT_TRUE(importPhotos(a, ws(), {spare[pick(int(spare.count()))]}, noProgress(), *random).status().ok());
         }},
        {"相片剪裁", [&](AlbumModel& a) {
             if (a.photos.isEmpty())
                 return;
             const qsizetype row = photoRow(a);
             const PhotoRecord& p = a.photos[row];
             // turns is 0–3. The crop centre is drawn within the photo's size as shown after those
             // turns, one draw in five clears the crop instead, and the zoom is 1.0, 1.5 or 2.0.
             const int turns = pick(4);
             const QSize shown = turnedSize(QSize(p.width.toInt(), p.height.toInt()), turns);
             const PhotoCrop crop = pick(5) == 0 ? PhotoCrop{} : cropAround(QSize(p.width.toInt(), p.height.toInt()), turns, cropAspectOf(p),
                 QPointF(pick(shown.width()), pick(shown.height())), 1.0 + pick(3) * 0.5);
             ASSERT_TRUE(setPhotoCrops(a, ws(), {{row, crop}}).ok());
         }},
        {"更换模板", [&](AlbumModel& a) {
             if (!a.photos.isEmpty())
                 (void)changeTemplate(a, ws(), photoRow(a), a.catalogue[pick(int(a.catalogue.count()))], *random);
         }},
        {"交换音乐", [&](AlbumModel& a) {
             // Only the first two rows are swapped.
             if (a.music.count() > 1)
                 swapSongs(a, ws(), 0, 1);
         }},
        {"交换歌词", [&](AlbumModel& a) {
             if (a.lyrics.count() > 1)
                 swapLyrics(a, ws(), 0, 1);
         }},
        {"解除绑定", [&](AlbumModel& a) {
             if (!a.music.isEmpty())
                 unbindSong(a, pick(int(a.music.count())));
         }},
        {"绑定", [&](AlbumModel& a) {
             if (!a.music.isEmpty() && !a.lyrics.isEmpty())
                 bindSongToLyrics(a, pick(int(a.music.count())), pick(int(a.lyrics.count())));
         }},
        {"全部解除", [&](AlbumModel& a) { unbindAll(a); }},
        {"自动绑定", [&](AlbumModel& a) { (void)pairAutomatically(a); }},
        {"删除音乐", [&](AlbumModel& a) {
             if (!a.music.isEmpty())
                 deleteSong(a, ws(), pick(int(a.music.count())));
         }},
        {"添加音乐", [&](AlbumModel& a) {
             // The cap of 3 songs stops the music table from growing without end.
             if (a.music.count() < 3) {
                 ASSERT_TRUE(importMusic(a, ws(), {songFiles[pick(2)]}).status().ok());
             }
         }},
        {"卡拉OK", [&](AlbumModel& a) {
             // Imports karaoke when there is none, and otherwise deletes the first row.
             if (a.karaoke.isEmpty())
                 ASSERT_TRUE(importKaraokeScripts(a, {tree.path("k.ksc")}).status().ok());
             else
                 (void)deleteKaraokeRows(a, {0});
         }},
        {"添加特效", [&](AlbumModel& a) {
             TextEffectDraft draft;
             draft.text = QStringLiteral("字%1").arg(pick(100));
             ASSERT_TRUE(addTextEffect(a.textEffects, draft).ok());
         }},
        {"电视制式", [&](AlbumModel& a) { a.settings.tvSystem = a.settings.tvSystem == kw::tvPal ? kw::tvNtsc : kw::tvPal; }},
        {"画面质量", [&](AlbumModel& a) {
             a.settings.quality = a.settings.quality == kw::qualityHigh ? kw::qualityNormal : kw::qualityHigh;
         }},
    };

    // A copy taken after startFrom is the state that undoing everything must reach.
    const AlbumModel start = document.album();
    const QMap<QString, QByteArray> startFiles = workingFiles(ws());
    expectFolderMatches(start, ws());
    for (int step = 0; step < 200; ++step) {
        // Each step picks one action uniformly from the table.
        const auto& [name, edit] = actions[pick(int(std::size(actions)))];
        SCOPED_TRACE(testing::Message() << "step " << step << ' ' << name);
        document.change(QString::fromUtf8(name), edit);
        // An ASSERT inside an action returns only from its lambda, so this stops the loop once a
        // fatal failure has been recorded.
        ASSERT_FALSE(HasFatalFailure());
    }
    const AlbumModel end = document.album();
    const QMap<QString, QByteArray> endFiles = workingFiles(ws());
    expectFolderMatches(end, ws());
    // Every action made steps; the other draws changed nothing (an unbind of an unbound song …).
    QMap<QString, int> made;
    // Counts steps by their undo text, which is the action's name.
    for (int i = 0; i < document.undoStack().count(); ++i)
        ++made[document.undoStack().text(i)];
    for (const auto& action : actions)
        EXPECT_GT(made.value(QString::fromUtf8(action.first)), 0) << action.first;
    // More than 120 of the 200 draws must have made a step.
    EXPECT_GT(document.undoStack().count(), 120);

    while (document.undoStack().canUndo())
        document.undoStack().undo();
    // differingParts is false when no part of the two albums differs.
    EXPECT_FALSE(differingParts(start, document.album()));
    expectFolderMatches(document.album(), ws());
    // Keys are compared first so that a missing or extra file shows up by name before the full
    // byte comparison.
    EXPECT_EQ(workingFiles(ws()).keys(), startFiles.keys());
    EXPECT_TRUE(workingFiles(ws()) == startFiles);

    // Redoing everything must reach the album and the files recorded right after the 200 steps.
    while (document.undoStack().canRedo())
        document.undoStack().redo();
    EXPECT_FALSE(differingParts(end, document.album()));
    expectFolderMatches(document.album(), ws());
    EXPECT_EQ(workingFiles(ws()).keys(), endFiles.keys());
    EXPECT_TRUE(workingFiles(ws()) == endFiles);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

}  // namespace
