/*
 * Tests binding songs to lyrics rows in an AlbumModel, where a song and a lyrics row count as
 * bound when the song's lyricsKey equals the row's musicKey and is not "wu". Each test builds an
 * album with albumWith, then applies automatic, manual, board-driven, import or unbinding steps
 * and checks the keys and the partner names shown on both sides. A table checks which proceed flag
 * and notice checkBindingCommand returns for each command, board and album shape. The last test
 * checks the karaoke matching rows built by position.
 */
#include "audio/binding.h"

#include <gtest/gtest.h>

using namespace xc;

namespace {

// Builds an album whose rows all start unbound: song i gets seq i, name songi, path /m/i and "wu"
// in both lyrics fields, and each lyrics row gets "wu" in both music fields.
AlbumModel albumWith(int songs, int lyrics, int karaoke = 0)
{
    AlbumModel model;
    for (int i = 1; i <= songs; ++i)
        model.music.append(MusicRecord{QString::number(i), "song" + QString::number(i), ".mp3", "/m/" + QString::number(i), "00:00:10", "250", "wu", "wu"});
    for (int i = 1; i <= lyrics; ++i) {
        LyricsRecord row;
        row.seq = QString::number(i);
        row.name = "lyrics" + QString::number(i);
        row.musicKey = row.musicName = "wu";
        model.lyrics.append(row);
    }
    for (int i = 1; i <= karaoke; ++i) {
        KaraokeStyleRecord row;
        row.seq = QString::number(i);
        row.name = "ksc" + QString::number(i);
        model.karaoke.append(row);
    }
    return model;
}

bool bound(const AlbumModel& model, qsizetype song, qsizetype lyrics)
{
    // Rows are zero-based. The "wu" test comes first because two unbound rows hold equal keys and
    // would otherwise pass.
    return model.music[song].lyricsKey != "wu" && model.music[song].lyricsKey == model.lyrics[lyrics].musicKey;
}

}  // namespace

TEST(Binding, AutomaticPairingBindsByPositionAndCountsLeftoverSongs)
{
    AlbumModel model = albumWith(3, 2);
    // With 3 songs and 2 lyrics rows, songs 1 and 2 pair with lyrics 1 and 2 by position, so the
    // notice reports 3 - 2 = 1 song left unbound.
    EXPECT_EQ(pairAutomatically(model), "添加的歌词数量与添加的音乐数量不一致,还有 1 个音乐没有绑定");
    EXPECT_TRUE(bound(model, 0, 0));
    EXPECT_TRUE(bound(model, 1, 1));
    // Each automatic pair gets its own key, so two bound songs must not share one.
    EXPECT_NE(model.music[0].lyricsKey, model.music[1].lyricsKey);
    EXPECT_EQ(model.music[2].lyricsKey, "wu");
    EXPECT_EQ(model.music[0].lyricsName, "lyrics1");
    EXPECT_EQ(model.lyrics[1].musicName, "song2");

    AlbumModel moreLyrics = albumWith(1, 3);
    // With more lyrics than songs the notice is empty, and only the surplus lyrics rows stay at
    // "wu".
    EXPECT_EQ(pairAutomatically(moreLyrics), "");
    EXPECT_EQ(moreLyrics.lyrics[2].musicKey, "wu");
}

TEST(Binding, PartnersFollowTheKeyAndUnboundRowsHaveNone)
{
    // Songs 1 and 2 share lyrics 2; song 3 and lyrics 1 and 3 are unbound ("wu" on both sides must not
    // count as a binding).
    AlbumModel model = albumWith(3, 3);
    // Both calls bind to lyrics row 1, so songs 0 and 1 share its key. boundSongRow then reports
    // the first of them, row 0.
    bindSongToLyrics(model, 0, 1);
    bindSongToLyrics(model, 1, 1);
    const QList<std::pair<qsizetype, std::optional<qsizetype>>> lyricsOfSong{{0, 1}, {1, 1}, {2, std::nullopt}};
    for (const auto& [song, lyrics] : lyricsOfSong)
        EXPECT_EQ(boundLyricsRow(model, song), lyrics) << song;
    const QList<std::pair<qsizetype, std::optional<qsizetype>>> songOfLyrics{{0, std::nullopt}, {1, 0}, {2, std::nullopt}};
    for (const auto& [lyrics, song] : songOfLyrics)
        EXPECT_EQ(boundSongRow(model, lyrics), song) << lyrics;
}

TEST(Binding, ManualBindingSharesTheLyricsKeyAndReconciles)
{
    AlbumModel model = albumWith(3, 2);
    // After this, song 1 holds lyrics 1, song 2 holds lyrics 2 and song 3 is unbound.
    pairAutomatically(model);

    bindSongToLyrics(model, 2, 0);  // song 3 → lyrics 1
    EXPECT_TRUE(bound(model, 2, 0));
    // Manual binding reuses the lyrics row's existing key instead of making a new one, so song 3
    // ends up with song 1's key.
    EXPECT_EQ(model.music[2].lyricsKey, model.music[0].lyricsKey);
    EXPECT_EQ(model.music[2].lyricsName, "lyrics1");
    // Once two songs share a lyrics row, its musicName holds a text carrying the count 2 instead
    // of a single song name.
    EXPECT_EQ(model.lyrics[0].musicName, "绑定2个音乐");

    // Moving song 1 to lyrics 2 leaves lyrics 1 with song 3 alone, so its musicName falls back to
    // that song's name, and lyrics 2 now counts two songs.
    bindSongToLyrics(model, 0, 1);  // song 1 → lyrics 2
    EXPECT_TRUE(bound(model, 0, 1));
    EXPECT_EQ(model.lyrics[0].musicName, "song3");
    EXPECT_EQ(model.lyrics[1].musicName, "绑定2个音乐");

    // A lyrics row whose only song moves away becomes unbound.
    AlbumModel pair = albumWith(1, 2);
    pairAutomatically(pair);
    bindSongToLyrics(pair, 0, 1);
    EXPECT_EQ(pair.lyrics[0].musicKey, "wu");
    EXPECT_EQ(pair.lyrics[0].musicName, "wu");
    EXPECT_EQ(pair.lyrics[1].musicName, "song1");
}

TEST(Binding, BindingFromTheLyricsBoard)
{
    AlbumModel model = albumWith(2, 1);
    // From the lyrics board the lyrics row comes first and the song row second, the reverse of
    // bindSongToLyrics.
    bindLyricsToSong(model, 0, 1);
    EXPECT_TRUE(bound(model, 1, 0));
    EXPECT_EQ(model.lyrics[0].musicName, "song2");
    EXPECT_EQ(model.music[1].lyricsName, "lyrics1");
    // A second song bound to the same lyrics row is added to it; song 2 stays bound.
    bindLyricsToSong(model, 0, 0);
    EXPECT_TRUE(bound(model, 0, 0));
    EXPECT_TRUE(bound(model, 1, 0));
    EXPECT_EQ(model.lyrics[0].musicName, "绑定2个音乐");
}

TEST(Binding, UnbindingASharedLyricsFile)
{
    AlbumModel model = albumWith(2, 1);
    bindSongToLyrics(model, 0, 0);
    bindSongToLyrics(model, 1, 0);
    const QString key = model.lyrics[0].musicKey;

    // The album is copied so that unbinding one song and unbinding the whole lyrics row each start
    // from the same shared binding.
    AlbumModel oneSong = model;
    // Unbinding one of two songs leaves the lyrics row's key and musicName as they were. Only
    // unbinding the last song resets the key to "wu".
    unbindSong(oneSong, 0);
    EXPECT_EQ(oneSong.music[0].lyricsKey, "wu");
    EXPECT_EQ(oneSong.music[0].lyricsName, "wu");
    EXPECT_EQ(oneSong.lyrics[0].musicKey, key);
    EXPECT_EQ(oneSong.lyrics[0].musicName, "绑定2个音乐");
    unbindSong(oneSong, 1);
    EXPECT_EQ(oneSong.lyrics[0].musicKey, "wu");

    // Unbinding the lyrics row clears every song that held its key.
    unbindLyrics(model, 0);
    EXPECT_EQ(model.music[0].lyricsKey, "wu");
    EXPECT_EQ(model.music[1].lyricsKey, "wu");
    EXPECT_EQ(model.lyrics[0].musicName, "wu");

    AlbumModel all = albumWith(2, 2);
    pairAutomatically(all);
    unbindAll(all);
    for (const MusicRecord& song : all.music)
        EXPECT_EQ(song.lyricsKey, "wu");
    for (const LyricsRecord& lyrics : all.lyrics)
        EXPECT_EQ(lyrics.musicName, "wu");
}

TEST(Binding, ImportPairingLeavesBoundRowsAlone)
{
    AlbumModel model = albumWith(3, 5);
    bindSongToLyrics(model, 1, 4);  // song 2 already bound elsewhere
    // Position pairing only touches rows still at "wu". Song 1 takes lyrics 1, song 2 is skipped,
    // and song 3 takes lyrics 3 at its own index, so lyrics 2 and 4 stay unbound.
    pairUnboundByPosition(model);
    EXPECT_TRUE(bound(model, 0, 0));
    EXPECT_TRUE(bound(model, 1, 4));
    EXPECT_EQ(model.lyrics[1].musicKey, "wu");
    EXPECT_TRUE(bound(model, 2, 2));
    EXPECT_EQ(model.lyrics[3].musicKey, "wu");
}

TEST(Binding, NewKeysNeverCollideWithKeysInUse)
{
    AlbumModel model = albumWith(2, 2);
    // Both calls pass 1. The second key must still differ because the model already holds the
    // first one.
    model.music[0].lyricsKey = model.lyrics[0].musicKey = newBindingKey(model, 1);
    const QString second = newBindingKey(model, 1);
    EXPECT_NE(second, model.music[0].lyricsKey);
    // Binding a new pair within the same second keeps the first pair apart.
    bindSongToLyrics(model, 1, 1);
    EXPECT_NE(model.music[1].lyricsKey, model.music[0].lyricsKey);
    EXPECT_EQ(model.lyrics[0].musicName, "song1");
    EXPECT_EQ(model.lyrics[1].musicName, "song2");
}

TEST(Binding, PreconditionsInTheirOrder)
{
    // Each case gives the command, its board, the album sizes, whether a row is selected, and the
    // expected proceed flag and notice.
    struct Case {
        BindingCommand command;
        BindingBoard board;
        int songs, lyrics;
        bool selected;
        bool proceed;
        QString notice;
    };
    // Checks run in a fixed order. For example, Bind from the music board with one song and no
    // lyrics names the missing lyrics even with a row selected, and Automatic proceeds without any
    // selection.
    const QList<Case> cases{
        {BindingCommand::Bind, BindingBoard::Music, 0, 0, false, false, ""},
        {BindingCommand::Bind, BindingBoard::Music, 1, 0, true, false, "没有找到歌词文件！"},
        {BindingCommand::Bind, BindingBoard::Music, 1, 1, false, false, "没有选中音乐文件！"},
        {BindingCommand::Bind, BindingBoard::Music, 1, 1, true, true, ""},
        {BindingCommand::Bind, BindingBoard::Lyrics, 0, 0, true, false, "没有找到音乐文件！"},
        {BindingCommand::Bind, BindingBoard::Lyrics, 1, 0, true, false, ""},
        {BindingCommand::Unbind, BindingBoard::Lyrics, 1, 1, false, false, "没有选中歌词文件！"},
        {BindingCommand::Automatic, BindingBoard::Music, 1, 1, false, true, ""},
        {BindingCommand::Automatic, BindingBoard::Lyrics, 0, 1, false, false, "没有找到音乐文件！"},
        {BindingCommand::UnbindAll, BindingBoard::Music, 2, 0, false, false, ""},
        {BindingCommand::UnbindAll, BindingBoard::Lyrics, 1, 1, false, true, ""},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each case gets a fresh album with no karaoke rows.
        const CommandCheck check = checkBindingCommand(c.command, c.board, albumWith(c.songs, c.lyrics), c.selected);
        EXPECT_EQ(check.proceed, c.proceed) << "case " << i;
        EXPECT_EQ(check.notice, c.notice) << "case " << i;
    }
}

TEST(Binding, KaraokeMatchingViewPairsByPosition)
{
    // The row count is the larger of the song and karaoke lists: 3 here, so row 3 has an empty
    // song name; in the last check it is 2, with an empty karaoke name.
    const ListViewRows rows = karaokeMatchingRows(albumWith(2, 0, 3));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"1", "song1", "<--->", "ksc1"}));
    EXPECT_EQ(rows[2], (QStringList{"3", "", "<--->", "ksc3"}));
    EXPECT_EQ(karaokeMatchingRows(albumWith(2, 0, 0))[1], (QStringList{"2", "song2", "<--->", ""}));
}
