/*
 * Tests the picture-effect table functions. addPictureEffect checks a draft and appends a row
 * stored as text. changePictureEffect, deletePictureEffect and movePictureEffect edit rows by
 * index, loadPictureEffect turns a row into geometry and frame numbers for a given surface, and
 * applyPictureEffects copies an edited table into the album. Each test first writes a 40×20 PNG
 * into a temporary folder, because adding checks that the picture can be read.
 */
#include "effects/picture_effects.h"

#include "core/album_model.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

TEST(PictureEffects, OnlyAReadablePictureOnTheFrameForAWhileIsAdded)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("star.png"));
    QImage(40, 20, QImage::Format_ARGB32).save(png);
    struct Case {
        PictureEffectDraft draft;
        const char* says;  // empty: added
    };
    // The draft's numbers are start, duration, box and opacity. Only the first case is valid; each
    // later one breaks one rule: no path, a missing file, a zero duration, a box whose left is
    // 1920, and opacity 0.
    const Case cases[] = {
        {{png, 2.5, 3.0, QRect(10, 20, 400, 300), 70}, ""},
        {{QString(), 0, 1, QRect(0, 0, 10, 10), 50}, "没有选择特效图片！"},
        {{dir.filePath(QStringLiteral("none.png")), 0, 1, QRect(0, 0, 10, 10), 50}, "none.png"},
        {{png, 0, 0, QRect(0, 0, 10, 10), 50}, "显示时长"},
        {{png, 0, 1, QRect(1920, 0, 10, 10), 50}, "画面之内"},
        {{png, 0, 1, QRect(0, 0, 10, 10), 0}, "不透明度"},
    };
    AlbumModel model;
    for (const Case& c : cases) {
        const Status added = addPictureEffect(model.pictureEffects, c.draft);
        // !*c.says is true only for the empty fragment, so the add must succeed exactly in that
        // case.
        EXPECT_EQ(added.ok(), !*c.says) << c.says;
        // QString::contains with an empty string is true, so for the successful case this check
        // passes whatever the error holds.
        EXPECT_TRUE(added.error().contains(QString::fromUtf8(c.says))) << added.error().toStdString();
    }
    // Failed adds leave no row behind, so only the first case's row remains.
    ASSERT_EQ(model.pictureEffects.count(), 1);
    const PictureEffectRecord& row = model.pictureEffects[0];
    EXPECT_EQ(row.startTime, QStringLiteral("2.5"));
    // The end time is start plus duration, 2.5 + 3.0, stored as text.
    EXPECT_EQ(row.endTime, QStringLiteral("5.5"));
    EXPECT_EQ(row.effectName, QStringLiteral("star.png"));
    // Row numbering starts at 1.
    EXPECT_EQ(row.order, QStringLiteral("1"));

    // Loaded for a half-size surface: the box halves, the picture keeps its 2:1 aspect inside it.
    const Result<PictureEffectFrames> loaded = loadPictureEffect(row, QSize(960, 540));
    ASSERT_TRUE(loaded.ok());
    // The box (10,20,400,300) halves to (5,10,200,150); fitted at 2:1 the picture is 200×100, and
    // 25 is half of the 50 spare pixels of height.
    EXPECT_EQ(loaded.value().geometry, QRect(5, 10 + 25, 200, 100));
    EXPECT_EQ(loaded.value().firstFrame, 63);  // 2.5 s at 25 frames a second, rounded
    // The end time 5.5 s at 25 frames a second is 137.5, rounded to 138.
    EXPECT_EQ(loaded.value().endFrame, 138);
    // An opacity stored as 70 loads as the fraction 0.7.
    EXPECT_DOUBLE_EQ(loaded.value().opacity, 0.7);
}

TEST(PictureEffects, ChangeDeleteAndDragKeepTheRowsNumberedInOrder)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("star.png"));
    QImage(40, 20, QImage::Format_ARGB32).save(png);
    PictureEffectTable table;
    for (int left : {0, 100, 200})
        ASSERT_TRUE(addPictureEffect(table, {png, 0, 1, QRect(left, 0, 50, 50), 100}).ok());

    // A snapshot to prove that the refused calls below change nothing.
    const PictureEffectTable before = table;
    // An index of -1 means no row is selected.
    EXPECT_EQ(changePictureEffect(table, -1, {png, 0, 1, QRect(0, 0, 50, 50), 100}).error(), QStringLiteral("没有选中画面特效！"));
    EXPECT_EQ(deletePictureEffect(table, -1).error(), QStringLiteral("没有选中画面特效！"));
    EXPECT_FALSE(changePictureEffect(table, 1, {png, 0, 1, QRect(0, 0, 50, 50), 0}).ok());  // opacity 0
    EXPECT_TRUE(table == before);

    // Changing a row keeps its number; the end time 4 + 2 is written with one decimal as "6.0".
    ASSERT_TRUE(changePictureEffect(table, 1, {png, 4, 2, QRect(100, 0, 50, 50), 40}).ok());
    EXPECT_EQ(table[1].order, QStringLiteral("2"));
    EXPECT_EQ(table[1].opacity, QStringLiteral("40"));
    EXPECT_EQ(table[1].endTime, QStringLiteral("6.0"));

    // After the first row is deleted, the remaining rows are renumbered from 1.
    ASSERT_TRUE(deletePictureEffect(table, 0).ok());
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table[0].left, QStringLiteral("100"));
    EXPECT_EQ(table[0].order, QStringLiteral("1"));
    EXPECT_EQ(table[1].order, QStringLiteral("2"));

    // A move sets only left and top, even outside the frame; the size stays.
    movePictureEffect(table, 1, QPoint(-30, 700));
    EXPECT_EQ(table[1].left, QStringLiteral("-30"));
    EXPECT_EQ(table[1].top, QStringLiteral("700"));
    EXPECT_EQ(table[1].width, QStringLiteral("50"));
}

// The window edits a copy; applying it changes the album only when the copy differs.
TEST(PictureEffects, AnEditedCopyAppliesOnlyWhenItDiffers)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("star.png"));
    QImage(40, 20, QImage::Format_ARGB32).save(png);
    AlbumModel model;
    ASSERT_TRUE(addPictureEffect(model.pictureEffects, {png, 0, 1, QRect(0, 0, 50, 50), 100}).ok());
    PictureEffectTable copy = model.pictureEffects;
    // An identical copy reports no change and leaves the album alone.
    EXPECT_FALSE(applyPictureEffects(model, copy));
    movePictureEffect(copy, 0, QPoint(5, 6));
    // Moving edits the copy only, until it is applied.
    EXPECT_EQ(model.pictureEffects[0].left, QStringLiteral("0"));
    EXPECT_TRUE(applyPictureEffects(model, copy));
    EXPECT_EQ(model.pictureEffects[0].left, QStringLiteral("5"));
}

}  // namespace
}  // namespace xc
