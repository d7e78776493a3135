/*
 * Tests KaraokeTimeline, which drives two karaoke display slots frame by frame from each song's
 * KSC script, and the painter that draws that display. The fixture adds songs with a given frame
 * count, plus karaoke rows that use the default style and a script written to a file. start loads
 * the first song's script, and each advanceFrame moves the clock one frame and updates the
 * display. Tests check when lines appear and clear, how the highlight width grows per group, how
 * one song hands over to the next, and that painting matches whole texts clipped to each label.
 */
#include "audio/karaoke_display.h"
#include "audio/karaoke_timeline.h"
#include "audio/lyric_styles.h"
#include "tests/support/test_tree.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace xc;

namespace {

class KaraokeTimelineTest : public ::testing::Test {
protected:
    // Appends an unbound song numbered after the existing ones. frames is its length: the timeline
    // moves to the next song once the clock reaches it.
    void addSong(const QString& frames)
    {
        MusicRecord song;
        song.seq = QString::number(model.music.count() + 1);
        song.name = "song" + song.seq;
        song.frames = frames;
        song.lyricsKey = song.lyricsName = "wu";
        model.music.append(song);
    }

    // The karaoke row at a song's position serves that song, so the call order pairs scripts with
    // songs.
    void addScript(const QString& name, const QByteArray& statements)
    {
        tree.writeFile(name, statements);
        KaraokeStyleRecord row;
        applyDefaultKaraokeStyle(row);
        row.seq = QString::number(model.karaoke.count() + 1);
        row.name = name;
        row.path = tree.path(name);
        model.karaoke.append(row);
    }

    void advance(KaraokeTimeline& timeline, int frames)
    {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(timeline.advanceFrame(model).ok());
    }

    xc::test::TestTree tree;
    AlbumModel model;
};

// Line one has three groups timed 500, 500 and 1500 ms, which the tests below treat as 12, 12 and
// 37 frames.
const QByteArray twoLines = "karaoke.add('00:02.000', '00:04.000', '我爱[you]', '500,500,1500');\n"
                            "karaoke.add('00:05.000', '00:06.000', '你好', '500,500');\n";

}  // namespace

TEST_F(KaraokeTimelineTest, HighlightAdvancesFrameByFrameThroughALine)
{
    addSong("500");
    addScript("a.ksc", twoLines);
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    const KaraokeDisplay& display = timeline.display();
    const QList<KaraokeGroup> groups = timeline.lines().at(0).groups;
    ASSERT_EQ(groups.size(), 3);

    advance(timeline, 25);  // clock 25: "00:01", line A appears
    EXPECT_EQ(timeline.clockKey(), "00:01");
    EXPECT_TRUE(display.lineA.visible);
    // The line text ends with five spaces after the group text, with the brackets removed.
    EXPECT_EQ(display.lineA.text, "我爱you     ");
    // Slot A sits at x 180, y 811 on a 1920 by 1080 frame.
    EXPECT_EQ(display.lineA.geometry.topLeft(), QPoint(180, 811));
    EXPECT_EQ(display.highlightA.geometry.width(), 0);
    EXPECT_FALSE(display.highlightA.visible);
    EXPECT_EQ(display.highlightA.text, display.lineA.text);
    // The highlight label holds the same text and is stacked above the line, so it covers the sung
    // part.
    EXPECT_GT(display.highlightA.stacking, display.lineA.stacking);

    advance(timeline, 24);  // still "00:01": nothing scrolls
    EXPECT_EQ(display.highlightA.geometry.width(), 0);

    // "00:02": the highlight grows through 我 (12 frames) evenly and ends on its cumulative width.
    for (int k = 1; k <= 12; ++k) {
        advance(timeline, 1);
        EXPECT_TRUE(display.highlightA.visible);
        // Integer division: at k 6 the width is half of group 0's cumulative width, rounded down.
        EXPECT_EQ(display.highlightA.geometry.width(), groups[0].cumulativeWidth * k / 12) << "frame " << k;
    }
    // After group 0's twelfth frame the group index moves to 1.
    EXPECT_EQ(timeline.currentGroup(), 1);

    advance(timeline, 12);  // 爱
    EXPECT_EQ(display.highlightA.geometry.width(), groups[1].cumulativeWidth);

    advance(timeline, 37);  // you, the last group: the line is sung when it ends
    // One frame before the last group ends, the highlight is still short of the line. The next
    // frame sets it to the whole line width and the group index to 3.
    EXPECT_LT(display.highlightA.geometry.width(), display.lineA.geometry.width());
    advance(timeline, 1);
    EXPECT_EQ(timeline.currentGroup(), 3);
    const int finished = display.highlightA.geometry.width();
    EXPECT_EQ(finished, display.lineA.geometry.width());

    // Meanwhile, at "00:04", line B has appeared, right-aligned 20 pixels from the edge.
    EXPECT_EQ(timeline.clockKey(), "00:04");
    EXPECT_EQ(display.lineB.text, "你好     ");
    // Slot B sits lower, at y 931.
    EXPECT_EQ(display.lineB.geometry.top(), 931);
    EXPECT_EQ(display.lineB.geometry.left(), 1920 - display.lineB.geometry.width() - 20);
    EXPECT_EQ(display.highlightA.geometry.width(), finished);

    // "00:05": line B starts and line A completes at once.
    advance(timeline, 25);
    EXPECT_EQ(timeline.clockKey(), "00:05");
    EXPECT_EQ(display.highlightA.geometry.width(), display.lineA.geometry.width());
    EXPECT_TRUE(display.highlightB.visible);
    EXPECT_EQ(display.highlightB.geometry.left(), display.lineB.geometry.left());
    EXPECT_GT(display.highlightB.geometry.width(), 0);

    // The last line's hide key "00:07" clears the display.
    advance(timeline, 175 - timeline.clock());
    EXPECT_EQ(timeline.clockKey(), "00:07");
    for (const KaraokeLabel* label : {&display.lineA, &display.highlightA, &display.lineB, &display.highlightB}) {
        EXPECT_FALSE(label->visible);
        EXPECT_TRUE(label->text.isEmpty());
    }
}

// A singer follows the highlight: it moves evenly through each group and reaches the group's end
// on the group's last frame, never before, the last group of a line as much as the others.
TEST_F(KaraokeTimelineTest, EveryGroupsHighlightEndsWhenTheGroupEnds)
{
    struct Case {
        const char* text;
        const char* timing;
    };
    const Case cases[] = {
        {"[●●●●]", "3500"},                      // one group of 88 frames
        {"●●●●", "875,875,875,875"},
        {"我爱[you]", "500,500,1500"},
        {"甲乙丙丁", "100,900,300,2000"},
        {"[Hello] [world]", "400,120,2600"},
    };
    for (const Case& c : cases) {
        model = AlbumModel();
        // 1000 frames keeps the song running past every group in every case.
        addSong("1000");
        addScript("line.ksc", QStringLiteral("karaoke.add('00:02.000', '00:09.000', '%1', '%2');\n")
                                  .arg(QString::fromUtf8(c.text), QString::fromLatin1(c.timing))
                                  .toUtf8());
        KaraokeTimeline timeline;
        ASSERT_TRUE(timeline.start(model).ok());
        const KaraokeLine line = timeline.lines().at(0);
        ASSERT_EQ(line.groups.size(), line.timingFrames.size()) << c.text;
        advance(timeline, 49);  // the highlight starts on the next frame, at "00:02"

        int width = 0;
        int groupStart = 0;
        for (qsizetype g = 0; g < line.groups.size(); ++g) {
            const int frames = line.timingFrames.at(g);
            // The last group ends with the whole line highlighted.
            const int end = g + 1 == line.groups.size() ? timeline.display().lineA.geometry.width()
                                                        : line.groups.at(g).cumulativeWidth;
            for (int k = 1; k <= frames; ++k) {
                advance(timeline, 1);
                const int now = timeline.display().highlightA.geometry.width();
                EXPECT_GE(now, width) << c.text << " group " << g << " frame " << k;
                width = now;
                if (k < frames) {
                    EXPECT_LT(width, end) << c.text << " group " << g << " frame " << k;
                }
                // Halfway through the group, half of it is highlighted.
                if (k == frames / 2) {
                    // The tolerance is one pixel plus the width gained per frame, because frames /
                    // 2 is integer-divided.
                    EXPECT_NEAR(width, groupStart + (end - groupStart) / 2, 1 + (end - groupStart) / frames)
                        << c.text << " group " << g;
                }
            }
            EXPECT_EQ(width, end) << c.text << " group " << g;
            groupStart = end;
        }
        // After the last group the index equals the group count.
        EXPECT_EQ(timeline.currentGroup(), line.groups.size()) << c.text;
    }
}

TEST_F(KaraokeTimelineTest, NextSongStartsItsScriptAtClockMinus24)
{
    addSong("100");
    addSong("500");
    addScript("a.ksc", "karaoke.add('00:01.000', '00:02.000', '一', '500');\n");
    addScript("b.ksc", "karaoke.add('00:02.000', '00:03.000', '二', '500');\n");
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    // Song 1 ends after its 100 frames. The clock restarts at -24 for song 2, with that song's
    // single script line loaded.
    advance(timeline, 100);
    EXPECT_EQ(timeline.songNumber(), 2);
    EXPECT_EQ(timeline.clock(), -24);
    ASSERT_EQ(timeline.lines().size(), 1);
    EXPECT_EQ(timeline.lines().at(0).text, "二");
    // No line is shown at the handover.
    EXPECT_TRUE(timeline.display().lineA.text.isEmpty());
    // Clock −23 … 24 all read "00:00": 48 frames.
    for (int i = 0; i < 48; ++i) {
        advance(timeline, 1);
        EXPECT_EQ(timeline.clockKey(), "00:00") << timeline.clock();
    }
    advance(timeline, 1);
    EXPECT_EQ(timeline.clockKey(), "00:01");
    // At clock 25, which reads 00:01, the line appears in slot A.
    EXPECT_EQ(timeline.display().lineA.text, "二     ");
}

TEST_F(KaraokeTimelineTest, SongWithoutKaraokeRowStopsTheClock)
{
    addSong("50");
    addSong("500");
    addScript("a.ksc", "karaoke.add('00:01.000', '00:01.500', '一', '500');\n");
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    // Song 1 ends at frame 50. Song 2 has no karaoke row, so the clock stays at 50 for the
    // remaining 30 frames.
    advance(timeline, 80);
    EXPECT_EQ(timeline.songNumber(), 2);
    EXPECT_EQ(timeline.clock(), 50);
}

TEST_F(KaraokeTimelineTest, GroupOfZeroFramesCompletesAtOnce)
{
    addSong("500");
    // The 10 ms middle entry gives a group of zero frames.
    addScript("a.ksc", "karaoke.add('00:01.000', '00:03.000', '甲乙丙', '500,10,500');\n");
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    const QList<KaraokeGroup> groups = timeline.lines().at(0).groups;
    ASSERT_EQ(groups.at(1).frames, 0);
    advance(timeline, 25 + 11);  // the scroll starts at clock 25; group 0 ends on its 12th frame
    EXPECT_EQ(timeline.currentGroup(), 1);
    // On the frame after group 0 ends, the zero-frame group is passed at once. That leaves index 2
    // and the highlight at group 1's cumulative width.
    advance(timeline, 1);
    EXPECT_EQ(timeline.currentGroup(), 2);
    EXPECT_EQ(timeline.display().highlightA.geometry.width(), groups.at(1).cumulativeWidth);
}

TEST_F(KaraokeTimelineTest, MoreTimingEntriesThanGroupsAddNoWidth)
{
    addSong("500");
    // One group but three timing entries of 80 ms, which the test treats as 2 frames each.
    addScript("a.ksc", "karaoke.add('00:01.000', '00:03.000', '甲', '80,80,80');\n");
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    advance(timeline, 25 + 2);  // group 甲 (2 frames) done: the line is sung
    const int width = timeline.display().lineA.geometry.width();
    EXPECT_EQ(timeline.display().highlightA.geometry.width(), width);
    advance(timeline, 4);  // the two extra entries keep the width
    EXPECT_EQ(timeline.currentGroup(), 3);
    EXPECT_EQ(timeline.display().highlightA.geometry.width(), width);
}

TEST_F(KaraokeTimelineTest, UnreadableScriptIsReportedAndShowsNothing)
{
    addSong("500");
    addScript("a.ksc", "");
    // The row points at a file that does not exist, so start fails.
    model.karaoke[0].path = tree.path("missing.ksc");
    KaraokeTimeline timeline;
    EXPECT_FALSE(timeline.start(model).ok());
    // After the failed start there are no lines, and advancing still succeeds without showing
    // anything.
    EXPECT_TRUE(timeline.lines().isEmpty());
    advance(timeline, 60);
    EXPECT_FALSE(timeline.display().lineA.visible);
}

TEST_F(KaraokeTimelineTest, PaintsTheSungPartInTheHighlightColour)
{
    addSong("500");
    addScript("a.ksc", twoLines);
    KaraokeTimeline timeline;
    ASSERT_TRUE(timeline.start(model).ok());
    advance(timeline, 50 + 20);  // into the second group of line A
    const KaraokeDisplay& display = timeline.display();
    const int highlightRight = display.highlightA.geometry.right();
    ASSERT_GT(display.highlightA.geometry.width(), 0);

    // Line A's rectangle is painted onto a black frame, and each of its pixels is classed as
    // highlight blue or lyric white.
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    paintKaraokeDisplay(painter, display);
    painter.end();

    int blue = 0, white = 0, blueBeyond = 0, whiteBefore = 0;
    for (int y = display.lineA.geometry.top(); y <= display.lineA.geometry.bottom(); ++y) {
        for (int x = display.lineA.geometry.left(); x <= display.lineA.geometry.right(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 40 && c.green() < 40) {
                ++blue;
                blueBeyond += x > highlightRight;
            } else if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                ++white;
                whiteBefore += x <= highlightRight;
            }
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(white, 100);
    // No blue may appear right of the highlight's right edge, and no white at or left of it.
    EXPECT_EQ(blueBeyond, 0);
    EXPECT_EQ(whiteBefore, 0);
}

namespace {

// The display painted as whole texts, each clipped to its label: what painting the display must
// look like, whatever it does to keep long lines cheap.
QImage paintWholeTexts(const KaraokeDisplay& display)
{
    // The drawing rect is 2^20 pixels wide, so the full text is drawn unwrapped and only the label
    // geometry clips it.
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.setFont(display.font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QList<std::pair<const KaraokeLabel*, QColor>> layers{{&display.lineA, display.lyricColour},
                                                         {&display.highlightA, display.highlightColour},
                                                         {&display.lineB, display.lyricColour},
                                                         {&display.highlightB, display.highlightColour}};
    // A stable sort by stacking keeps this list's order for equal values and draws higher labels
    // last.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first->stacking < b.first->stacking; });
    for (const auto& [label, colour] : layers) {
        // Hidden, empty and zero-size labels are skipped.
        if (!label->visible || label->text.isEmpty() || label->geometry.width() <= 0 || label->geometry.height() <= 0)
            continue;
        painter.setClipRect(label->geometry);
        painter.setPen(colour);
        painter.drawText(QRect(label->geometry.topLeft(), QSize(1 << 20, label->geometry.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label->text);
    }
    return frame;
}

QImage paintDisplay(const KaraokeDisplay& display)
{
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    paintKaraokeDisplay(painter, display);
    return frame;
}

}  // namespace

// Lines far wider than the frame run off its right edge (slot A) or its left edge (slot B); only
// the part that can show is drawn, pixel for pixel as the whole line would be.
TEST_F(KaraokeTimelineTest, LongLinesArePaintedAsTheirWholeText)
{
    const QString sample = QStringLiteral("星星[hello]一颗 world点亮,AVAWfi");
    // The lengths run from a line that fits up to lines far wider than the frame.
    for (int length : {40, 3000, 500000}) {
        for (bool styled : {false, true}) {
            QString text;
            while (text.size() < length)
                text += sample;
            text.truncate(length);
            text.remove(QLatin1Char('['));  // groups of one character, whatever the cut
            text.remove(QLatin1Char(']'));
            model = AlbumModel();
            addSong("1000");
            // Eight timing entries, while the text has far more one-character groups.
            const QString timing = QStringLiteral("625,313,312,625,625,625,625,1250");
            // Both lines use the same text; the second starts at 00:04, so it lands in slot B.
            addScript("long.ksc", QStringLiteral("karaoke.add('00:02.000', '00:07.000', '%1', '%2');\n"
                                                 "karaoke.add('00:04.000', '00:09.000', '%1', '%2');\n")
                                      .arg(text, timing)
                                      .toUtf8());
            // Only the first karaoke row's style flags change, and they are given as strings.
            if (styled) {
                model.karaoke[0].bold = QStringLiteral("F");
                model.karaoke[0].italic = QStringLiteral("T");
                model.karaoke[0].underline = QStringLiteral("T");
            }
            KaraokeTimeline timeline;
            ASSERT_TRUE(timeline.start(model).ok());
            int frame = 0;
            // The display is compared at four frames, as both lines appear and their highlights
            // grow.
            for (int shown : {30, 60, 80, 110}) {
                advance(timeline, shown - frame);
                frame = shown;
                ASSERT_TRUE(timeline.display().lineA.visible);
                // Exact image equality: the painted display must match the whole-text reference
                // pixel for pixel.
                EXPECT_TRUE(paintDisplay(timeline.display()) == paintWholeTexts(timeline.display()))
                    << length << " characters, styled " << styled << ", frame " << frame;
            }
        }
    }
}
