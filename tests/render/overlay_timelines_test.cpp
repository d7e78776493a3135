/*
 * Tests OverlayTimelines, which is prepared once from an album model, a plan from planAlbum and a
 * lyrics choice, then advanced one album frame at a time while the tests read its lyric line,
 * clocks, karaoke display and caption boxes. The fixture holds the album, its plan, the timelines
 * and a frame counter, so prepare must come before advance: advance reads the song spans that
 * prepare took from the plan. The lyric tests trace the song clock across song changes, songs
 * without lyrics, zero-frame songs and looping. The caption tests check start frames, visibility,
 * and that the editor's preview moves each caption box exactly as a render does.
 */
#include "render/overlay_timelines.h"

#include "core/keywords.h"
#include "effects/album_length.h"
#include "effects/text_effects.h"
#include "render/lyrics_type_choice.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace xc {
namespace {

// Songs of a few seconds with their own LRC files; the timelines run without rendering.
class OverlayTimelinesTest : public ::testing::Test {
protected:
    // Pre-increments albumFrame, so numbering carries on across calls: advance(30) then
    // advance(20) passes frames 1 to 30 and then 31 to 50.
    void advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
            overlays.advance(album.model, ++albumFrame);
    }
    // Plans again on each call, so songs and lyrics added after the fixture was built are counted;
    // the first test expects the returned list to be empty for a complete album.
    QStringList prepare(const QString& choice = lyricsType::both)
    {
        plan = planAlbum(album.model, album.workspace());
        return overlays.prepare(album.model, plan, choice);
    }

    test::RenderAlbum album;
    AlbumPlan plan;
    OverlayTimelines overlays;
    // The last frame passed to advance; starting at 0 makes the first frame 1.
    qint64 albumFrame = 0;
};

TEST_F(OverlayTimelinesTest, LyricsFollowTheSongsAndStopWhenASongHasNone)
{
    for (int song = 0; song < 3; ++song)
        album.addSong(2);  // 50 frames each
    album.addLyrics(QStringLiteral("[00:01.00]first song\n"), 0);
    album.addLyrics(QStringLiteral("[00:01.00]second song\n"), 1);
    EXPECT_TRUE(prepare().isEmpty());
    EXPECT_EQ(overlays.lrcState(), lrcState::running);

    // 30 frames at 25 per second is 1.2 s, so the song clock has passed the [00:01.00] line of the
    // first song.
    advance(30);
    EXPECT_EQ(overlays.lyricTimeText(), QStringLiteral("00:01"));
    EXPECT_EQ(overlays.lrcLabel().text, QStringLiteral("first song"));
    advance(20);  // the first song's 50 frames: the clock restarts with the second song's lyrics
    EXPECT_EQ(overlays.songIndex(), 1);
    EXPECT_EQ(overlays.lyricClock(), 0);
    // Song 1 is bound to lyrics row 1 by the second addLyrics call.
    EXPECT_EQ(overlays.shownLyricsRow(), 1);
    // The new song's clock reads 0, which is before that song's 00:01 line, so no line is shown
    // yet.
    EXPECT_TRUE(overlays.lrcLabel().text.isEmpty());
    advance(30);
    EXPECT_EQ(overlays.lrcLabel().text, QStringLiteral("second song"));
    // Frame 100 begins the third song, which no lyrics row is bound to.
    advance(20);  // the third song has no lyrics row
    EXPECT_EQ(overlays.lrcState(), lrcState::noLyricsForSong);
    // 100 frames at 25 per second is 4 s of album time, even though the lyric clock has stopped.
    EXPECT_EQ(overlays.albumTimeText(), QStringLiteral("00:04"));
}

TEST_F(OverlayTimelinesTest, ASongOfNoFramesKeepsItsLyricsToTheEnd)
{
    album.addSong(2);
    // A frame count of "0" does not end the song, so the timelines stay on song 0 however many
    // frames pass.
    album.model.music[0].frames = QStringLiteral("0");
    album.addSong(2);
    album.addLyrics(QStringLiteral("[00:01.00]only\n"), 0);
    prepare();
    advance(400);
    EXPECT_EQ(overlays.songIndex(), 0);
    EXPECT_EQ(overlays.lrcState(), lrcState::running);
    // 400 frames at 25 per second reads as 00:16 on a clock that never restarted.
    EXPECT_EQ(overlays.lyricTimeText(), QStringLiteral("00:16"));
}

TEST_F(OverlayTimelinesTest, TheBoundRowGivesTheLinesAndTheirStyle)
{
    album.addSong(2);
    album.addSong(2);
    // The second argument binds the row to a song: row 0 goes to song 1 and row 1 goes to song 0,
    // so song 0 shows row 1.
    album.addLyrics(QStringLiteral("[00:01.00]row zero\n"), 1);
    LyricsRecord& second = album.addLyrics(QStringLiteral("[00:01.00]row one\n"), 0);
    second.hAlign = kw::alignLeft;
    prepare();
    EXPECT_EQ(overlays.shownLyricsRow(), 1);
    advance(30);
    EXPECT_EQ(overlays.lrcLabel().text, QStringLiteral("row one"));
    // The left alignment of row 1 places the label 10 pixels from the frame's left edge.
    EXPECT_EQ(overlays.lrcLabel().geometry.left(), 10);

    // A song bound to nothing shows the first lyrics row.
    album.model.music[0].lyricsKey = kw::none;
    OverlayTimelines fresh;
    fresh.prepare(album.model, plan, lyricsType::both);
    EXPECT_EQ(fresh.shownLyricsRow(), 0);
}

TEST_F(OverlayTimelinesTest, KaraokeOnlyLeavesTheLyricLineEmpty)
{
    album.addSong(3);
    album.addLyrics(QStringLiteral("[00:01.00]lrc line\n"), 0);
    album.addKaraoke(QStringLiteral("karaoke.add('00:01.000', '00:02.000', '我爱你', '300,300,400');\n"));
    // With only karaoke chosen, the LRC clock never starts: after 40 frames it still reads 00:00
    // and the LRC label stays empty.
    prepare(lyricsType::karaoke);
    advance(40);
    EXPECT_TRUE(overlays.lrcLabel().text.isEmpty());
    EXPECT_EQ(overlays.lyricTimeText(), QStringLiteral("00:00"));
    EXPECT_EQ(overlays.karaoke().display().lineA.text.trimmed(), QStringLiteral("我爱你"));
    EXPECT_GT(overlays.karaoke().display().highlightA.geometry.width(), 0);

    // The opposite choice, on separate timelines with their own frame numbers 1 to 40, shows the
    // LRC line and leaves the karaoke line empty.
    OverlayTimelines lrcOnly;
    lrcOnly.prepare(album.model, plan, lyricsType::lrc);
    for (int frame = 1; frame <= 40; ++frame)
        lrcOnly.advance(album.model, frame);
    EXPECT_EQ(lrcOnly.lrcLabel().text, QStringLiteral("lrc line"));
    EXPECT_TRUE(lrcOnly.karaoke().display().lineA.text.isEmpty());
}

TEST_F(OverlayTimelinesTest, KaraokeStartsOverWhenTheMusicLoops)
{
    album.addSong(3);
    album.addKaraoke(QStringLiteral("karaoke.add('00:01.000', '00:02.000', '我爱你', '300,300,400');\n"));
    plan = planAlbum(album.model, album.workspace());
    ASSERT_EQ(plan.songs.size(), 1);
    // Adds a second span for song 0 after the first song's 75 frames, so the plan plays the song
    // twice.
    plan.songs.append(SongSpan{0, 75, 75});  // the song again, as looping music plays it
    overlays.prepare(album.model, plan, lyricsType::karaoke);
    advance(40);
    const int firstPassWidth = overlays.karaoke().display().highlightA.geometry.width();
    ASSERT_GT(firstPassWidth, 0);

    // The repeat starts its clock at -24, as every song after the first does.
    advance(75 - 40 + 24 + 40);
    EXPECT_EQ(overlays.karaoke().songNumber(), 1);
    EXPECT_EQ(overlays.karaoke().display().lineA.text.trimmed(), QStringLiteral("我爱你"));
    EXPECT_EQ(overlays.karaoke().display().highlightA.geometry.width(), firstPassWidth);
}

// The frames (1-based, as the video numbers them) on which a caption starts, over `frames` frames.
QList<qint64> startFrames(OverlayTimelines& overlays, const AlbumModel& model, qint64 frames)
{
    QList<qint64> starts;
    for (qint64 frame = 1; frame <= frames; ++frame) {
        if (frame > 1)
            overlays.advance(model, frame - 1);  // leaves the overlays of the next frame
        if (overlays.captions()[0].box.stepsTaken == 1)
            starts << frame;
    }
    return starts;
}

TEST_F(OverlayTimelinesTest, EachCaptionPlaysOnceOnTheClockOfItsAlbum)
{
    struct Case {
        const char* what;
        const char* start;
        int lyricsSongs;  // how many of the three songs of 20 s have LRC lyrics
        QString choice;
        QList<qint64> starts;
    };
    // A caption going down passes the frame in about 370 frames, one going right to left never
    // stops; neither starts twice, though the song's clock reads its start time in every song.
    const Case cases[] = {
        {"no lyrics, at the start", "00:00", 0, lyricsType::both, {1}},
        {"no lyrics, second 1", "00:01", 0, lyricsType::both, {25}},
        {"no lyrics, second 3", "00:03", 0, lyricsType::both, {75}},
        {"no lyrics, in the second song", "00:25", 0, lyricsType::both, {625}},
        {"lyrics in every song: the song's clock, one frame behind as the lines", "00:01", 3, lyricsType::both, {26}},
        {"lyrics stop after the first song: then the album's clock", "00:25", 1, lyricsType::both, {625}},
        {"karaoke chosen instead of the lyrics: the album's clock", "00:03", 3, lyricsType::karaoke, {75}},
    };
    for (const Case& c : cases) {
        // One motion runs down the frame and one runs across it; both are checked so that neither
        // finishing nor never finishing can bring a second start.
        for (const char* motion : {"从1/2上向1/2下(竖)", "从1/2右向1/2左(横)"}) {
            test::RenderAlbum fresh;
            for (int song = 0; song < 3; ++song) {
                // Each song is forced to 500 frames, which is 20 s at 25 frames per second, so
                // 1500 frames cover all three songs.
                fresh.addSong(1);
                fresh.model.music[song].frames = QStringLiteral("500");
            }
            for (int song = 0; song < c.lyricsSongs; ++song)
                fresh.addLyrics(QStringLiteral("[00:00.50]line\n"), song);
            fresh.addKaraoke(QStringLiteral("karaoke.add('00:01.000', '00:02.000', '我', '300');\n"));
            TextEffectDraft draft;
            // Only the two seconds digits go into the draft: "00:25" becomes "25", which the album
            // clock reaches at frame 25 × 25 = 625, in the second song.
            draft.second = QString::fromLatin1(c.start).right(2);
            draft.motionName = QString::fromUtf8(motion);
            ASSERT_TRUE(addTextEffect(fresh.model.textEffects, draft).ok());
            const AlbumPlan freshPlan = planAlbum(fresh.model, fresh.workspace());
            OverlayTimelines timelines;
            timelines.prepare(fresh.model, freshPlan, c.choice);
            EXPECT_EQ(startFrames(timelines, fresh.model, 1500), c.starts) << c.what << ", " << motion;
        }
    }
}

TEST_F(OverlayTimelinesTest, CaptionsHideAroundTemplateChangesAndShowWhileTheyMove)
{
    TextEffectDraft moving;
    moving.motionName = QStringLiteral("从1/2上向1/2下(竖)");
    ASSERT_TRUE(addTextEffect(album.model.textEffects, moving).ok());
    TextEffectDraft later = moving;
    // The copy keeps the first caption's motion and only moves its start to second 05.
    later.second = QStringLiteral("05");
    ASSERT_TRUE(addTextEffect(album.model.textEffects, later).ok());
    album.model.textEffects[1].state = kw::running;  // a stored row's state does not start it
    prepare();
    // A start of second 00 makes caption 0 run from the first frame, while caption 1 waits for its
    // own second.
    EXPECT_TRUE(overlays.captions()[0].box.running);  // due on the first frame
    EXPECT_FALSE(overlays.captions()[1].box.running);
    EXPECT_EQ(album.model.textEffects[0].state, kw::stopped);  // the rows are only read
    EXPECT_EQ(album.model.textEffects[1].state, kw::running);
    EXPECT_GT(overlays.captions()[0].font.pixelSize(), 0);

    overlays.hide();
    EXPECT_FALSE(overlays.captions()[0].box.visible);
    // show restores caption 0, which is running; caption 1 has not started, so it stays hidden.
    overlays.show();
    EXPECT_TRUE(overlays.captions()[0].box.visible);
    EXPECT_FALSE(overlays.captions()[1].box.visible);
}

// The editor's preview and the render run one caption timeline: tick n of the preview is frame n
// of an album without lyrics.
TEST_F(OverlayTimelinesTest, ThePreviewShowsTheCaptionsOfTheVideosFrames)
{
    for (const char* second : {"00", "01", "03"}) {
        // Three motions at three start seconds make nine rows, and each row is compared on its
        // own.
        for (const QString& motion : {motionNames()[0], motionNames()[5], motionNames()[22]}) {
            TextEffectDraft draft;
            draft.text = QStringLiteral("第%1条 Hello").arg(second);
            draft.second = QString::fromLatin1(second);
            draft.motionName = motion;
            draft.fontSize = QStringLiteral("24");
            ASSERT_TRUE(addTextEffect(album.model.textEffects, draft).ok());
        }
    }
    // One song of 20 makes the album long enough for the 300 frames compared, with no lyrics bound
    // to it.
    album.addSong(20);
    // The preview gets its own copy of the rows, so it cannot share state with the rows that the
    // timelines read.
    TextEffectTable editorRows = album.model.textEffects;
    TextEffectPreview preview;
    ASSERT_TRUE(preview.start(editorRows, TextEffectPreview::Mode::Full, {}).ok());
    prepare();
    for (qint64 frame = 1; frame <= 300; ++frame) {
        // The same offset as startFrames: before tick n of the preview, the timelines are advanced
        // to frame n − 1.
        if (frame > 1)
            overlays.advance(album.model, frame - 1);
        ASSERT_TRUE(preview.tick());
        for (qsizetype row = 0; row < editorRows.count(); ++row) {
            const CaptionBox& shown = preview.timeline().captions()[row].box;
            const CaptionBox& rendered = overlays.captions()[row].box;
            ASSERT_EQ(std::tuple(shown.visible, shown.running, shown.left, shown.top, shown.width, shown.height),
                      std::tuple(rendered.visible, rendered.running, rendered.left, rendered.top, rendered.width, rendered.height))
                << "frame " << frame << ", row " << row;
        }
    }
}

}  // namespace
}  // namespace xc
