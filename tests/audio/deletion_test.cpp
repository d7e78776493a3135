/*
 * Tests deleting and swapping rows on the music and lyrics boards of a workspace album. The
 * fixture copies one MP3 fixture to three named songs and writes three one-line LRC files, then
 * imports both. Each board therefore has three rows with thumbnails on disk, and songs are paired
 * with lyrics by position. Each test checks row renumbering, binding keys and names, the album
 * length settings and the thumbnail files left in each board's folder.
 */
#include "audio/binding.h"
#include "audio/board_swap.h"
#include "audio/board_thumbnails.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "audio/music_lyrics_deletion.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace xc;

namespace {

class DeletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All three songs are copies of one file and differ only by file name; the tests below
        // rely on that to tell their thumbnails apart.
        const QString song = xc::test::sourcePath("tests/audio/data/cbr_info.mp3");
        QStringList songs, lyrics;
        for (const QString name : {"一", "二", "三"}) {
            ASSERT_TRUE(QFile::copy(song, tree.path(name + ".mp3")));
            songs << tree.path(name + ".mp3");
            tree.writeFile(name + ".lrc", "[00:01.00]x\n");
            lyrics << tree.path(name + ".lrc");
        }
        ASSERT_TRUE(importMusic(model, tree.workspace(), songs).status().ok());
        ASSERT_TRUE(importLyrics(model, tree.workspace(), lyrics).status().ok());
    }

    QString thumbnail(AudioBoard board, int number) const
    {
        return boardThumbnailPath(tree.workspace(), model.settings, board, number);
    }
    QStringList filesIn(AudioBoard board) const
    {
        return QDir(boardThumbnailFolder(tree.workspace(), board)).entryList(QDir::Files, QDir::Name);
    }

    xc::test::TestTree tree;
    AlbumModel model;
    // Handed to lyrics deletion, which the all-lyrics test shows it empties.
    LrcTimedLines timedLines;
};

}  // namespace

TEST_F(DeletionTest, DeletingASongRenumbersRowsAndThumbnails)
{
    // Thumbnail bytes are read before deleting, because number 2 is expected to take over number
    // 3's contents.
    const QByteArray third = test::readFile(thumbnail(AudioBoard::Music, 3));
    const QByteArray first = test::readFile(thumbnail(AudioBoard::Music, 1));
    ASSERT_NE(third, first);
    const QString thirdKey = model.music[2].lyricsKey;

    // Deleting index 1 moves song 3 to index 1. It is renumbered to seq 2, keeps its key, and its
    // thumbnail is renamed down.
    deleteSong(model, tree.workspace(), 1);
    ASSERT_EQ(model.music.count(), 2);
    EXPECT_EQ(model.music[1].name, "三");
    EXPECT_EQ(model.music[1].seq, "2");
    EXPECT_EQ(model.music[1].lyricsKey, thirdKey);
    // The folder must hold exactly numbers 1 and 2 afterwards, so the old third file may not be
    // left behind.
    EXPECT_EQ(filesIn(AudioBoard::Music), (QStringList{"tp_slt_2_1.bmp", "tp_slt_2_2.bmp"}));
    EXPECT_EQ(test::readFile(thumbnail(AudioBoard::Music, 2)), third);
    EXPECT_EQ(test::readFile(thumbnail(AudioBoard::Music, 1)), first);
    // The deleted song's lyrics are unbound; the others keep their songs.
    EXPECT_EQ(model.lyrics[1].musicKey, "wu");
    EXPECT_EQ(model.lyrics[1].musicName, "wu");
    EXPECT_EQ(model.lyrics[2].musicName, "三");
}

TEST_F(DeletionTest, DeletingASongUnbindsSharedLyricsForEveryone)
{
    bindSongToLyrics(model, 2, 0);  // songs 1 and 3 share lyrics 1
    const QString shared = model.lyrics[0].musicKey;
    // The lyrics row is reset even though another song still used it.
    deleteSong(model, tree.workspace(), 0);
    EXPECT_EQ(model.lyrics[0].musicKey, "wu");
    EXPECT_EQ(model.music[1].lyricsKey, shared);  // the other song keeps the old key
}

TEST_F(DeletionTest, DeletingLyricsUnbindsAllTheirSongsAndRenumbers)
{
    bindSongToLyrics(model, 2, 0);
    const QByteArray second = test::readFile(thumbnail(AudioBoard::Lyrics, 2));
    // Deleting lyrics row 0, shared by songs 1 and 3, resets both songs. Lyrics 2 moves to row 0
    // with seq 1 and takes over thumbnail 1.
    deleteLyrics(model, tree.workspace(), 0, timedLines);
    EXPECT_EQ(model.music[0].lyricsKey, "wu");
    EXPECT_EQ(model.music[2].lyricsKey, "wu");
    EXPECT_EQ(model.music[0].lyricsName, "wu");
    EXPECT_EQ(model.lyrics[0].seq, "1");
    EXPECT_EQ(model.lyrics[0].name, "二");
    EXPECT_EQ(test::readFile(thumbnail(AudioBoard::Lyrics, 1)), second);
    EXPECT_EQ(filesIn(AudioBoard::Lyrics).size(), 2);
}

TEST_F(DeletionTest, DeletingAllSongsResetsTheAlbumLengthOptions)
{
    // Sync is set to music and both loops are turned on, so the reset after deleting every song is
    // visible.
    model.settings.syncMode = kw::syncMusic;
    model.settings.loopMusic = model.settings.loopPictures = true;
    ASSERT_TRUE(deleteAllSongs(model, tree.workspace()).ok());
    EXPECT_TRUE(model.music.isEmpty());
    EXPECT_EQ(model.settings.syncMode, kw::syncPhotos);
    EXPECT_FALSE(model.settings.loopMusic);
    EXPECT_FALSE(model.settings.loopPictures);
    for (const LyricsRecord& lyrics : model.lyrics)
        EXPECT_EQ(lyrics.musicName, "wu");
    // The thumbnail folder is emptied, not removed.
    EXPECT_TRUE(QDir(boardThumbnailFolder(tree.workspace(), AudioBoard::Music)).exists());
    EXPECT_TRUE(filesIn(AudioBoard::Music).isEmpty());

    // Deleting the last song one by one resets them as well.
    AlbumModel single;
    // A hand-built one-song album that shares the fixture's workspace; only its settings are
    // checked.
    single.music.append(MusicRecord{"1", "a", ".mp3", "/a.mp3", "00:00:01", "25", "wu", "wu"});
    single.settings.syncMode = kw::syncMusic;
    deleteSong(single, tree.workspace(), 0);
    EXPECT_EQ(single.settings.syncMode, kw::syncPhotos);
}

TEST_F(DeletionTest, DeletingAllLyricsEmptiesTheTimedLinesButKeepsTheLengthOptions)
{
    // One lyrics file is parsed first, so deleteAllLyrics has timed lines to clear.
    ASSERT_TRUE(timedLines.parse(model.lyrics[0].path).ok());
    model.settings.syncMode = kw::syncMusic;
    ASSERT_TRUE(deleteAllLyrics(model, tree.workspace(), timedLines).ok());
    EXPECT_TRUE(model.lyrics.isEmpty());
    EXPECT_TRUE(timedLines.lines().isEmpty());
    // Unlike deleting all songs, deleting all lyrics leaves the sync mode at music.
    EXPECT_EQ(model.settings.syncMode, kw::syncMusic);
    for (const MusicRecord& song : model.music)
        EXPECT_EQ(song.lyricsKey, "wu");
    EXPECT_TRUE(filesIn(AudioBoard::Lyrics).isEmpty());
}

TEST_F(DeletionTest, SwappingSongsExchangesRowsAndThumbnails)
{
    const QByteArray first = test::readFile(thumbnail(AudioBoard::Music, 1));
    const QByteArray third = test::readFile(thumbnail(AudioBoard::Music, 3));
    const QString firstKey = model.music[0].lyricsKey;
    // Swapping rows 0 and 2 exchanges names, keys and thumbnail files, while seq stays with the
    // position.
    swapSongs(model, tree.workspace(), 0, 2);
    EXPECT_EQ(model.music[0].name, "三");
    EXPECT_EQ(model.music[0].seq, "1");
    EXPECT_EQ(model.music[2].lyricsKey, firstKey);
    EXPECT_EQ(test::readFile(thumbnail(AudioBoard::Music, 1)), third);
    EXPECT_EQ(test::readFile(thumbnail(AudioBoard::Music, 3)), first);
    EXPECT_EQ(filesIn(AudioBoard::Music).size(), 3);
}
