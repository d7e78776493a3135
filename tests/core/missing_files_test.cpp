/*
 * Tests that an album file check tells referenced files that are missing from ones whose content
 * changed, follows files moved together with the album, and searches a chosen folder for lost
 * files. Each test starts from a fixture that writes three photos and a song into media/ and saves
 * an album referring to them in album/. It then reads the album back into an AlbumFileCheck.
 */
#include "core/missing_files.h"

#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

using test::writeFile;

// The target's parent folder is made first, because the rename alone would fail without it; a
// failed rename fails the test.
void move(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::rename(from, to)) << from.toStdString();
}

PhotoRecord photoRow(int seq, const QString& path)
{
    PhotoRecord row;
    row.seq = QString::number(seq);
    row.path = path;
    row.width = QStringLiteral("4000");
    row.height = QStringLiteral("3000");
    return row;
}

// Photos a, b, c and a song saved in an album beside its media folder.
struct MissingFilesTest : ::testing::Test {
    MissingFilesTest()
    {
        AlbumModel album;
        int seq = 0;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            // Each photo's content names its file, so the three differ by content as well as by
            // name; their rows get sequence numbers 1 to 3.
            writeFile(media(name), QByteArray("picture ") + name);
            album.photos.append(photoRow(++seq, media(name)));
        }
        writeFile(media("song.mp3"), "song");
        album.music.append({"1", "song", ".mp3", media("song.mp3"), "00:01", "25", "", ""});
        QDir().mkpath(dir.filePath("album"));
        EXPECT_TRUE(writeAlbumFile(album, albumPath()).ok());
    }
    QString media(const QString& name) const { return dir.filePath("media/" + name); }
    QString albumPath() const { return dir.filePath("album/album.xcalbum"); }
    AlbumFileCheck check() const
    {
        const Result<AlbumFileContents> read = readAlbumFileContents(albumPath());
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        return AlbumFileCheck(read.value(), albumPath());
    }

    QTemporaryDir dir;
};

QStringList pathsOf(const QList<MissingFile>& files)
{
    QStringList out;
    for (const MissingFile& file : files)
        out << file.path;
    return out;
}

TEST_F(MissingFilesTest, MissingAndChangedFilesAreToldApart)
{
    QFile::remove(media("b.jpg"));
    // Same path with new content counts as changed, not missing.
    writeFile(media("c.jpg"), "edited elsewhere");
    const AlbumFileCheck found = check();
    EXPECT_EQ(pathsOf(found.missing()), QStringList{media("b.jpg")});
    EXPECT_EQ(found.missing().first().kind, ReferenceKind::Photo);
    ASSERT_EQ(found.changed().size(), 1);
    EXPECT_EQ(found.changed().first().path, media("c.jpg"));
    EXPECT_FALSE(found.foundElsewhere());
}

TEST_F(MissingFilesTest, MovedWithTheAlbumIsNeitherMissingNorChanged)
{
    move(dir.filePath("media"), dir.filePath("moved/media"));
    move(albumPath(), dir.filePath("moved/album/album.xcalbum"));
    const Result<AlbumFileContents> read = readAlbumFileContents(dir.filePath("moved/album/album.xcalbum"));
    ASSERT_TRUE(read.ok());
    // The references are found from the album's new place, because media and album moved by the
    // same relative step.
    const AlbumFileCheck found(read.value(), dir.filePath("moved/album/album.xcalbum"));
    EXPECT_TRUE(found.missing().isEmpty());
    EXPECT_TRUE(found.changed().isEmpty());
}

TEST_F(MissingFilesTest, SearchTakesOnlyTheSameFileByNameAndContent)
{
    const QString search = dir.filePath("search");
    move(media("a.jpg"), search + "/deep/er/a.jpg");
    move(media("song.mp3"), search + "/song.mp3");
    // b is gone; in its place a different picture of the same name and size, and a copy of it
    // under another name.
    writeFile(search + "/b.jpg", "picture X.jpg");
    // The copy keeps b's content, while the decoy's text matches b's only in length. Removing b
    // afterwards leaves these two as the only candidates for it.
    QFile::copy(media("b.jpg"), search + "/copy of b.jpg");
    QFile::remove(media("b.jpg"));

    AlbumFileCheck found = check();
    ASSERT_EQ(found.missing().size(), 3);
    // A folder that does not exist resolves nothing. The search folder resolves a, found two
    // levels down, and the song, so only b stays missing.
    EXPECT_EQ(found.resolveIn(dir.filePath("elsewhere")), 0);
    EXPECT_EQ(found.resolveIn(search), 2);
    EXPECT_EQ(pathsOf(found.missing()), QStringList{media("b.jpg")});
    EXPECT_TRUE(found.foundElsewhere());
    const AlbumModel& album = found.album();
    EXPECT_EQ(album.photos[0].path, QFileInfo(search + "/deep/er/a.jpg").absoluteFilePath());
    // b, found nowhere, keeps its old path, while each found file takes the absolute path where it
    // was found.
    EXPECT_EQ(album.photos[1].path, media("b.jpg"));
    EXPECT_EQ(album.music[0].path, QFileInfo(search + "/song.mp3").absoluteFilePath());
}

}  // namespace
}  // namespace xc
