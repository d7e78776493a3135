/*
 * Tests importing songs and LRC files into an album model. It covers name splitting, readable
 * durations and frame counts, thumbnails, default lyrics styles, pairing with the other board, and
 * the report for refused files. ImportTest holds a temporary tree and a model, and lrcFiles writes
 * numbered one-line LRC files under lyrics/. The last test scans the pixels of drawn board tiles
 * to check where the name label sits.
 */
#include "audio/board_thumbnails.h"
#include "audio/imported_file.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "audio/song_time_key.h"
#include "core/board_views.h"
#include "core/file_ops.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace xc;
using xc::test::sourcePath;

namespace {

QString fixture(const QString& name) { return sourcePath("tests/audio/data/" + name); }

class ImportTest : public ::testing::Test {
protected:
    QString thumbnail(AudioBoard board, int number) const
    {
        return boardThumbnailPath(tree.workspace(), model.settings, board, number);
    }
    QStringList lrcFiles(int count)
    {
        QStringList files;
        for (int i = 1; i <= count; ++i) {
            // Each file holds a single timed line, which is enough for the lyrics import to accept
            // it.
            tree.writeFile(QStringLiteral("lyrics/歌词%1.lrc").arg(i), "[00:01.00]x\n");
            files << tree.path(QStringLiteral("lyrics/歌词%1.lrc").arg(i));
        }
        return files;
    }

    xc::test::TestTree tree;
    AlbumModel model;
};

}  // namespace

TEST(MusicDuration, ReadableTextAndFramesFromWholeSeconds)
{
    // Under an hour mm:ss; from an hour h:mm:ss, so an hour-long song never reads as minutes only.
    const QList<std::tuple<qint64, QString, QString>> cases{
        {59900, "00:59", "1475"},        {60000, "01:00", "1500"},       {185000, "03:05", "4625"},
        {225900, "03:45", "5625"},       {3599999, "59:59", "89975"},    {3600000, "1:00:00", "90000"},
        {3725000, "1:02:05", "93125"},   {4503000, "1:15:03", "112575"}, {36000000, "10:00:00", "900000"},
    };
    // Frames are whole seconds times 25 with the fraction dropped: 59900 ms gives 59 s and 1475
    // frames, and 225900 ms gives 225 s and 5625 frames.
    for (const auto& [ms, text, frames] : cases) {
        EXPECT_EQ(readableTime(ms), text) << ms;
        EXPECT_EQ(musicFrameCount(ms), frames) << ms;
    }
}

TEST(ImportedFile, NameDropsExactlyFourCharacters)
{
    // The extension is always the last four characters and the name is the rest. So a.jpeg keeps
    // the dot in its name, case is kept in .MP3, and a two-character name becomes empty.
    EXPECT_EQ(importedFileNames("/x/甜蜜蜜.mp3").name, "甜蜜蜜");
    EXPECT_EQ(importedFileNames("/x/甜蜜蜜.mp3").ext, ".mp3");
    EXPECT_EQ(importedFileNames("/x/a.jpeg").name, "a.");
    EXPECT_EQ(importedFileNames("/x/Song.MP3").ext, ".MP3");
    EXPECT_EQ(importedFileNames("/x/ab").name, "");
}

TEST_F(ImportTest, MusicRowsThumbnailsAndPairing)
{
    // Lyrics go in first, so the songs imported afterwards pair with them.
    ASSERT_TRUE(importLyrics(model, tree.workspace(), lrcFiles(2)).status().ok());
    const QStringList songs{fixture("cbr_info.mp3"), fixture("vbr_plain.mp3"), fixture("vbr_xing.mp3")};
    ASSERT_TRUE(importMusic(model, tree.workspace(), songs).status().ok());

    ASSERT_EQ(model.music.count(), 3);
    const MusicRecord& first = model.music[0];
    EXPECT_EQ(first.seq, "1");
    EXPECT_EQ(first.name, "cbr_info");
    EXPECT_EQ(first.ext, ".mp3");
    EXPECT_EQ(first.path, QFileInfo(songs[0]).absoluteFilePath());
    // cbr_info counts as one whole second: duration 00:01 and 25 frames.
    EXPECT_EQ(first.duration, "00:01");
    EXPECT_EQ(first.frames, "25");
    EXPECT_EQ(model.music[2].seq, "3");

    // Songs 1 and 2 pair with the two lyrics files; song 3 stays unbound.
    EXPECT_EQ(first.lyricsName, "歌词1");
    EXPECT_EQ(model.lyrics[1].musicName, "vbr_plain");
    EXPECT_EQ(model.lyrics[1].musicKey, model.music[1].lyricsKey);
    EXPECT_EQ(model.music[2].lyricsKey, "wu");
    // The list view's last column shows a fixed text for an unbound song, not "wu".
    EXPECT_EQ(musicListView(model)[2].last(), "未绑定歌词");
    EXPECT_EQ(musicListView(model)[0], (QStringList{"1", "cbr_info", ".mp3", "00:01", first.path, "歌词1"}));

    for (int i = 1; i <= 3; ++i) {
        const QImage tile(thumbnail(AudioBoard::Music, i));
        // Every music thumbnail is a 130 by 115 tile.
        EXPECT_EQ(tile.size(), QSize(130, 115)) << i;
    }
}

TEST_F(ImportTest, SongsThatCannotBeMeasuredAreNamedAndTheOthersAdded)
{
    // Three ways to fail measurement: text with no MP3 frames, a zero-length file, and a path that
    // does not exist.
    tree.writeFile("notes.mp3", "these are not MP3 frames at all, only text");
    tree.writeFile("empty.mp3", "");
    ASSERT_TRUE(importMusic(model, tree.workspace(), {fixture("cbr_info.mp3")}).status().ok());

    const QList<std::pair<QString, QString>> badSongs{
        {tree.path("notes.mp3"), "不是MP3音乐文件"},
        {tree.path("empty.mp3"), "文件是空的"},
        {tree.path("missing.mp3"), "文件或文件夹不存在"},
    };
    // Inserting each bad path at index 1 keeps the good song first and puts the three bad ones
    // after it in reverse order.
    QStringList batch{fixture("cbr_plain.mp3")};
    for (const auto& [path, reason] : badSongs)
        batch.insert(1, path);
    const ImportReport report = importMusic(model, tree.workspace(), batch);
    // Refused files do not fail the batch: failure stays ok, and one row is added as number 2
    // after the earlier import.
    EXPECT_TRUE(report.failure.ok());
    EXPECT_EQ(report.added, 1);
    ASSERT_EQ(model.music.count(), 2);
    EXPECT_EQ(model.music[1].name, "cbr_plain");
    EXPECT_TRUE(QFile::exists(thumbnail(AudioBoard::Music, 2)));
    // One notice names every refused song with its reason, in the user's words.
    const QString notice = report.notice();
    EXPECT_TRUE(notice.startsWith("已添加 1 个文件。以下 3 个文件无法添加：")) << notice.toStdString();
    for (const auto& [path, reason] : badSongs)
        EXPECT_TRUE(notice.contains(path + "（" + reason + "）")) << notice.toStdString();

    // A batch of refused files only adds nothing.
    const ImportReport none = importMusic(model, tree.workspace(), {tree.path("notes.mp3")});
    EXPECT_EQ(none.added, 0);
    EXPECT_EQ(model.music.count(), 2);
    // No thumbnail is written when nothing is added.
    EXPECT_FALSE(QFile::exists(thumbnail(AudioBoard::Music, 3)));
}

TEST_F(ImportTest, LyricsRowsGetTheDefaultStyleAndPair)
{
    // Three songs go in first, so the two lyrics rows pair with songs 1 and 2 and song 3 stays
    // unbound.
    ASSERT_TRUE(importMusic(model, tree.workspace(), {fixture("cbr_info.mp3"), fixture("cbr_plain.mp3"), fixture("vbr_xing.mp3")}).status().ok());
    const QStringList files = lrcFiles(2);
    ASSERT_TRUE(importLyrics(model, tree.workspace(), files).status().ok());
    ASSERT_EQ(model.lyrics.count(), 2);
    const LyricsRecord& row = model.lyrics[0];
    // Every imported lyrics row gets these fixed style values; the list view shows display forms
    // of some of them.
    EXPECT_EQ((QStringList{row.colorName, row.colorValue, row.fontSize, row.fontName, row.bold, row.italic, row.underline,
                           row.hAlign, row.vAlign}),
              (QStringList{"clWhite", "16777215", "10", "黑体", "cuti", "wu", "wu", "juzhong", "xiamian"}));
    EXPECT_EQ(row.musicName, "cbr_info");
    EXPECT_EQ(model.music[1].lyricsName, "歌词2");
    EXPECT_EQ(model.music[2].lyricsKey, "wu");
    const QStringList listRow = lyricsListView(model)[0];
    // mid(4) skips the first four columns and starts at the bound song name.
    EXPECT_EQ(listRow.mid(4), (QStringList{"cbr_info", "clWhite", "10", "黑体", "[粗体]", "歌词居中", "歌词在下面"}));
    EXPECT_EQ(QImage(thumbnail(AudioBoard::Lyrics, 2)).size(), QSize(130, 115));

    // The same file twice gives two independent rows.
    ASSERT_TRUE(importLyrics(model, tree.workspace(), {files[0]}).status().ok());
    EXPECT_EQ(model.lyrics.count(), 3);
    EXPECT_EQ(model.lyrics[2].name, "歌词1");
    EXPECT_EQ(model.lyrics[2].musicName, "vbr_xing");

    // A missing file is refused with its path and reason, while the other file in the batch is
    // still added.
    const ImportReport missing = importLyrics(model, tree.workspace(), {tree.path("nothing.lrc"), files[1]});
    EXPECT_EQ(missing.added, 1);
    EXPECT_EQ(model.lyrics.count(), 4);
    ASSERT_EQ(missing.refused.size(), 1);
    EXPECT_EQ(missing.refused[0], "无法读取歌词文件：" + tree.path("nothing.lrc") + "（文件或文件夹不存在）");
}

TEST(BoardTile, ShortNamesAreCentredAndLongNamesStartAtTheLeft)
{
    // The name's white pixels in the label strip (y 94 … 113).
    auto nameSpan = [](const QImage& tile) {
        // right stays -1 when no pixel is white, which the ASSERT_GT below catches.
        int left = tile.width(), right = -1;
        for (int y = 94; y < 114; ++y) {
            for (int x = 0; x < tile.width(); ++x) {
                const QColor c = tile.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    const auto [shortLeft, shortRight] = nameSpan(drawBoardTile(AudioBoard::Music, "甜蜜蜜"));
    ASSERT_GT(shortRight, shortLeft);
    // A short name is centred in a 124-pixel-wide area starting at x 5, so its midpoint must lie
    // within 3 pixels of 67.
    EXPECT_NEAR((shortLeft + shortRight) / 2.0, 5 + 124 / 2.0, 3.0);
    const auto [longLeft, longRight] = nameSpan(drawBoardTile(AudioBoard::Lyrics, "一首名字非常非常长的歌曲的歌词文件"));
    // A name too long to fit starts at the left margin and stays within x 128 of the 130-pixel
    // tile.
    EXPECT_LE(longLeft, 7);
    EXPECT_LE(longRight, 128);
}
