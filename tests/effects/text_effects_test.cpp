/*
 * Tests the text-effect table functions: adding a row from an editor draft, deleting rows,
 * dragging them and stepping them up or down, applying an edited copy to the album, and the
 * editor's lists. It also tests TextEffectPreview, which plays rows against a clock one tick at a
 * time. The helpers build tables from default drafts that differ only in their text, and read the
 * texts back so that row order can be compared as a list.
 */
#include "effects/text_effects.h"

#include "core/album_model.h"
#include "core/keywords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace xc {
namespace {

// Collects each row's text in table order, so a reordering shows as a changed list.
QStringList texts(const TextEffectTable& effects)
{
    QStringList out;
    for (const TextEffectRecord& e : effects)
        out << e.text;
    return out;
}

// Adds one default draft per name, with only its text set. A failed add is reported but the loop
// goes on.
TextEffectTable tableOf(const QStringList& names)
{
    TextEffectTable effects;
    for (const QString& name : names) {
        TextEffectDraft draft;
        draft.text = name;
        EXPECT_TRUE(addTextEffect(effects, draft).ok());
    }
    return effects;
}

TEST(TextEffects, AddWritesTheEditorsValues)
{
    TextEffectTable effects;
    TextEffectDraft draft;
    // The draft holds entries as the editor lists show them, such as "01  分"; the add reduces
    // minute and second to "01:05".
    draft.minute = QStringLiteral("01  分");
    draft.second = QStringLiteral("05  秒");
    draft.motionName = QStringLiteral("从右上到左下");
    draft.colorName = QStringLiteral("clRed");
    draft.colorValue = QStringLiteral("255");
    draft.bold = true;
    draft.underline = true;
    ASSERT_TRUE(addTextEffect(effects, draft).ok());
    const TextEffectRecord& e = effects[0];
    // The draft's text was never set, so the row takes the text that a default draft carries.
    EXPECT_EQ(e.text, QStringLiteral("此处输入文字"));
    EXPECT_EQ(e.startTime, QStringLiteral("01:05"));
    EXPECT_EQ(e.endTime, QStringLiteral("暂无"));
    EXPECT_EQ(e.state, kw::stopped);
    // The row keeps a keyword for the motion, and the chosen display name in effectName.
    EXPECT_EQ(e.motionName, QStringLiteral("youshangdaozuoxia"));
    EXPECT_EQ(e.effectName, QStringLiteral("从右上到左下"));
    EXPECT_EQ(e.x, QStringLiteral("0"));
    EXPECT_EQ(e.fontName, QStringLiteral("黑体"));
    EXPECT_EQ(e.fontSize, QStringLiteral("10"));
    // Set flags are stored as keywords; an unset flag such as italic is stored as "0".
    EXPECT_EQ(e.bold, QStringLiteral("cuti"));
    EXPECT_EQ(e.italic, QStringLiteral("0"));
    EXPECT_EQ(e.underline, QStringLiteral("xiahuaxian"));
    EXPECT_EQ(e.colorValue, QStringLiteral("255"));
    // The display row turns the stored keywords back into labels and shows the colour's name, not
    // its value.
    EXPECT_EQ(textEffectDisplayRow(e),
              (QStringList{"此处输入文字", "01:05", "从右上到左下", "clRed", "黑体", "10", "粗体", "无", "下划线"}));
}

TEST(TextEffects, AddChecksInOrderAndAddsNothingOnFailure)
{
    struct Case {
        void (*spoil)(TextEffectDraft&);
        const char* message;
    };
    // Each case clears two fields. The expected error names the earlier one, which shows the order
    // of the checks: text, start time, motion, font name, font size.
    const Case cases[] = {
        {[](TextEffectDraft& d) { d.text.clear(); d.fontName.clear(); }, "没有输入文字内容！"},
        {[](TextEffectDraft& d) { d.second.clear(); d.motionName.clear(); }, "(文字出现时间)不能为空！"},
        {[](TextEffectDraft& d) { d.motionName.clear(); d.fontName.clear(); }, "(文字特效)不能为空！"},
        {[](TextEffectDraft& d) { d.fontName.clear(); d.fontSize.clear(); }, "(文字字体)不能为空！"},
        {[](TextEffectDraft& d) { d.fontSize.clear(); }, "(文字大小)不能为空！"},
    };
    for (const Case& c : cases) {
        TextEffectTable effects = tableOf({"a"});
        TextEffectDraft draft;
        c.spoil(draft);
        const Status status = addTextEffect(effects, draft);
        EXPECT_EQ(status.error(), QString::fromUtf8(c.message));
        // A refused add leaves the table at its one row.
        EXPECT_EQ(effects.count(), 1);
    }
}

// The editor edits a copy; applying it changes the album only when the copy differs.
TEST(TextEffects, AnEditedCopyAppliesOnlyWhenItDiffers)
{
    AlbumModel model;
    model.textEffects = tableOf({"a", "b"});
    TextEffectTable copy = model.textEffects;
    // An unchanged copy reports false and leaves the album as it was.
    EXPECT_FALSE(applyTextEffects(model, copy));
    // Moves row 1 up one place, in the copy only.
    shiftTextEffects(copy, {1}, -1);
    EXPECT_EQ(texts(model.textEffects), (QStringList{"a", "b"}));
    EXPECT_TRUE(applyTextEffects(model, copy));
    EXPECT_EQ(texts(model.textEffects), (QStringList{"b", "a"}));
}

TEST(TextEffects, EditorLists)
{
    // Sixty minute entries, padded to two digits as in "07  分".
    EXPECT_EQ(minuteEntries().size(), 60);
    EXPECT_EQ(minuteEntries()[7], QStringLiteral("07  分"));
    EXPECT_EQ(secondEntries().last(), QStringLiteral("59  秒"));
    EXPECT_EQ(fontSizeEntries().size(), 31);
    EXPECT_EQ(fontSizeEntries().last(), QStringLiteral("40"));
}

TEST(TextEffects, DeleteRemovesEverySelectedRow)
{
    TextEffectTable effects = tableOf({"a", "b", "c", "d", "e"});
    // An empty selection is refused with a notice.
    EXPECT_EQ(deleteTextEffects(effects, {}).error(), QStringLiteral("没有选中已添加的特效！"));
    // The indices refer to rows before the deletion and may come in any order: removing 3, 0 and 1
    // (d, a, b) leaves c and e.
    ASSERT_TRUE(deleteTextEffects(effects, {3, 0, 1}).ok());
    EXPECT_EQ(texts(effects), (QStringList{"c", "e"}));
    deleteAllTextEffects(effects);
    EXPECT_TRUE(effects.isEmpty());
}

TEST(TextEffects, DragMovesTheSelectedRowsKeepingTheirOrder)
{
    // Each case gives the selection, the row the drag began on, the row it was dropped on, the
    // expected order, and the rows that moveTextEffects returns for the moved items.
    struct Case {
        QList<int> selected;
        int from, drop;
        QStringList order;
        QList<int> moved;
    };
    const Case cases[] = {
        {{1}, 1, 1, {"a", "b", "c", "d", "e"}, {1}},          // released where it began
        {{0, 1}, 0, 9, {"c", "d", "e", "a", "b"}, {3, 4}},    // beyond the last row
        {{0, 1}, 0, 4, {"c", "d", "a", "b", "e"}, {2, 3}},    // below: drop row − count
        {{3, 4}, 4, 1, {"a", "d", "e", "b", "c"}, {1, 2}},    // above: at the drop row
    };
    for (const Case& c : cases) {
        TextEffectTable effects = tableOf({"a", "b", "c", "d", "e"});
        EXPECT_EQ(moveTextEffects(effects, c.selected, c.from, c.drop), c.moved);
        EXPECT_EQ(texts(effects), c.order);
    }
    EXPECT_EQ(textEffectRowAt(22 + 100 + 17 * 3 + 5, 100), 3);
}

TEST(TextEffects, UpAndDownMoveTheSelectedRowsOnePlace)
{
    struct Case {
        QList<int> selected;
        int step;
        QStringList order;
        QList<int> moved;
    };
    // A step of -1 moves up and +1 moves down; moved holds the selection's new rows.
    const Case cases[] = {
        {{2}, -1, {"a", "c", "b", "d", "e"}, {1}},
        {{2}, +1, {"a", "b", "d", "c", "e"}, {3}},
        {{1, 2}, -1, {"b", "c", "a", "d", "e"}, {0, 1}},  // a block keeps together
        {{1, 3}, +1, {"a", "c", "b", "e", "d"}, {2, 4}},  // apart, each steps past its neighbour
        {{0, 2}, -1, {"a", "b", "c", "d", "e"}, {0, 2}},  // the first row cannot go up: nothing moves
        {{4}, +1, {"a", "b", "c", "d", "e"}, {4}},
        {{}, +1, {"a", "b", "c", "d", "e"}, {}},
    };
    for (const Case& c : cases) {
        TextEffectTable effects = tableOf({"a", "b", "c", "d", "e"});
        // If any selected row stands at the edge in the step's direction, nothing moves and the
        // selection comes back as given; an empty selection returns empty.
        EXPECT_EQ(shiftTextEffects(effects, c.selected, c.step), c.moved);
        EXPECT_EQ(texts(effects), c.order);
    }
}

TEST(TextEffectPreviewTest, StartChecksAndSingleModePlaysOneRow)
{
    TextEffectPreview preview;
    TextEffectTable empty;
    // Starting refuses an empty table in Full mode, and Single mode without a selected row.
    EXPECT_EQ(preview.start(empty, TextEffectPreview::Mode::Full, {}).error(), QStringLiteral("没有添加文字特效!"));

    TextEffectTable effects = tableOf({"a", "b"});
    EXPECT_EQ(preview.start(effects, TextEffectPreview::Mode::Single, {}).error(), QStringLiteral("没有选中已添加的特效！"));
    ASSERT_TRUE(preview.start(effects, TextEffectPreview::Mode::Single, {1}).ok());
    // tick returns true while playing; after one tick the clock still reads 00:00.
    EXPECT_TRUE(preview.tick());
    EXPECT_EQ(preview.clock(), QStringLiteral("00:00"));
    // In Single mode only the selected row runs; the other is neither running nor shown.
    EXPECT_FALSE(preview.timeline().captions()[0].box.running);
    EXPECT_TRUE(preview.timeline().captions()[1].box.running);
    EXPECT_FALSE(preview.timeline().captions()[0].box.visible);
    // The preview only reads the rows it plays.
    EXPECT_EQ(effects[1].state, kw::stopped);
}

TEST(TextEffectPreviewTest, EndsByItselfOnceTheCaptionsHavePassedTheAlbumFrame)
{
    TextEffectTable effects = tableOf({"a"});  // top-left to bottom-right, from 00:00
    TextEffectPreview preview;
    ASSERT_TRUE(preview.start(effects, TextEffectPreview::Mode::Full, {}).ok());
    // A copy of the box as laid out at start, whose size the expected tick count uses.
    const CaptionBox box = preview.timeline().captions()[0].box;
    ASSERT_GT(box.height, 0);
    int ticks = 0;
    // tick returns false once the playback ends; the limit keeps a broken preview from looping
    // forever.
    while (preview.tick() && ticks < 5000)
        ++ticks;
    // It moves on the video's frame, 3 pixels right and 2 down a frame, and stops once its left
    // passes 1920 or its top 1080.
    EXPECT_EQ(ticks + 1, std::min((1920 + box.width) / 3, (1080 + box.height) / 2) + 1);
    EXPECT_FALSE(preview.running());
    // Once the playback ends, the clock reads 00:00 again and the row's state is untouched.
    EXPECT_EQ(preview.clock(), QStringLiteral("00:00"));
    EXPECT_EQ(effects[0].state, kw::stopped);
}

TEST(TextEffectPreviewTest, AnEffectDueLaterNeverStartsAndStopResetsEverything)
{
    TextEffectTable effects;
    TextEffectDraft draft;
    // Due at second 30, far past the 100 ticks below.
    draft.second = QStringLiteral("30");
    ASSERT_TRUE(addTextEffect(effects, draft).ok());
    TextEffectPreview preview;
    ASSERT_TRUE(preview.start(effects, TextEffectPreview::Mode::Full, {}).ok());
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(preview.tick());
    // 100 ticks read as 00:04, so the clock has not reached the effect's start.
    EXPECT_EQ(preview.clock(), QStringLiteral("00:04"));
    EXPECT_EQ(effects[0].state, kw::stopped);
    preview.stop();
    EXPECT_FALSE(preview.running());
    // stop clears the tick counter and drops every caption.
    EXPECT_EQ(preview.counter(), 0);
    EXPECT_TRUE(preview.timeline().captions().isEmpty());
}

}  // namespace
}  // namespace xc
