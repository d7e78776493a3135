#include "audio/binding.h"
#include "photos/missing_files_skipping.h"
#include "photos/random_source.h"
#include "tests/photos/photo_fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace xc;
using namespace xc::test;

// Groups: L1 | L2 L3 | L4 | L5. L2 (sharing its group) and L4 (alone) are gone, and with them a
// song whose lyrics stay, a karaoke script, an effect picture and the intro video.
TEST(MissingFilesSkipping, EachMissingRowLeavesAsItsDeletionTakesIt)
{
    FiveLandscapeAlbum album;
    AlbumModel& model = album.model;
    QFile::remove(album.paths[1]);
    QFile::remove(album.paths[3]);
    const QString gone = album.photoDir.filePath("gone");
    const QString present = album.paths[0];  // any file that is there stands for a song or lyrics
    model.music.append({"1", "a", ".mp3", gone + "/a.mp3", "00:10", "250", "", ""});
    model.music.append({"2", "b", ".mp3", present, "00:10", "250", "", ""});
    model.lyrics.append({"1", "a", ".lrc", present, "", "", "红色", "255", "20", "黑体", "F", "F", "F", "juzhong", "xiamian"});
    bindSongToLyrics(model, 0, 0);
    model.karaoke.append({"1", "k", "白色", "红色", "宋体", "24", "T", "F", "F", gone + "/k.ksc", "16777215", "255", "fanti"});
    model.pictureEffects.append({"1", "0", "5", "tingzhi", "p.png", "1", gone + "/p.png", "0", "0", "100", "100", "80"});
    model.settings.introVideo = gone + "/intro.mp4";
    model.settings.introFrames = 125;
    model.settings.musicFromStart = true;

    const auto random = seededRandomSource(1);
    const QList<ReferencedFile> left = leaveOutMissingFiles(model, album.tree.workspace(), *random);

    QStringList leftPaths;
    for (const ReferencedFile& file : left)
        leftPaths << referenceKindId(file.kind) + ':' + file.path;
    EXPECT_EQ(leftPaths, (QStringList{"photo:" + album.paths[1], "photo:" + album.paths[3], "song:" + gone + "/a.mp3",
                                      "karaokeScript:" + gone + "/k.ksc", "effectPicture:" + gone + "/p.png",
                                      "introVideo:" + gone + "/intro.mp4"}));
    // L4's group went with it; L2's slot was refilled, so L3 keeps its group.
    EXPECT_EQ(column(model.photos, &PhotoRecord::path), (QStringList{album.paths[0], album.paths[2], album.paths[4]}));
    EXPECT_EQ(column(model.photos, &PhotoRecord::templateFolder), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(model.settings.templateCounter, "3");
    EXPECT_EQ(QDir(album.tree.path("smxcwjj/tp_wj/tp_slt_1")).entryList(QDir::Files).size(), 3);
    ASSERT_EQ(model.music.count(), 1);
    EXPECT_EQ(model.music[0].path, present);
    ASSERT_EQ(model.lyrics.count(), 1);
    EXPECT_FALSE(boundSongRow(model, 0).has_value());
    EXPECT_TRUE(model.karaoke.isEmpty());
    EXPECT_TRUE(model.pictureEffects.isEmpty());
    EXPECT_TRUE(model.settings.introVideo.isEmpty());
    EXPECT_EQ(model.settings.introFrames, 0);
    EXPECT_FALSE(model.settings.musicFromStart);
    EXPECT_EQ(leftOutMessage(left.mid(0, 3)), "已略去：相片 " + QFileInfo(album.paths[1]).fileName() + "、相片 "
                                                  + QFileInfo(album.paths[3]).fileName() + "、音乐 a.mp3");
}
