/*
 * Tests the picture effects window. Adding needs a chosen picture, and rows can be added, changed,
 * dragged on a preview stage and deleted, with the order renumbered after a delete. The preview
 * plays the effects until it stops, and the album's effects change only on accept, as one undo
 * step.
 */
#include "ui/tools/picture_effects_window.h"

#include "core/album_document.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/undo_steps.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Writes a plain 60 × 60 PNG into the built data tree, used as the effect picture in both tests;
// picture can use tree because it is declared after it.
struct PictureEffectsFixture {
    PictureEffectsFixture()
    {
        QImage star(60, 60, QImage::Format_ARGB32);
        star.fill(QColor(255, 200, 0));
        star.save(picture);
    }
    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    QString picture = tree.path(QStringLiteral("star.png"));
    AlbumDocument document;
    test::RecordingDialogs dialogs;
};

TEST(PictureEffectsWindow, AddsChangesDragsAndKeepsRowsOnlyWithOk)
{
    PictureEffectsFixture f;
    PictureEffectsWindow window(f.document, f.tree.workspace(), f.dialogs);
    window.addEffect();
    // Adding before any picture is chosen only shows a message.
    EXPECT_EQ(f.dialogs.messages.last(), QStringLiteral("没有选择特效图片！"));

    f.dialogs.files = {f.picture};
    window.choosePicture();
    PictureEffectDraft draft = window.draft();
    draft.box = QRect(300, 150, 300, 300);
    draft.startSeconds = 2;
    window.setDraft(draft);
    window.addEffect();
    ASSERT_EQ(window.rows().count(), 1);
    // The fourth column shows the box as left,top then width×height.
    EXPECT_EQ(window.effectList()->topLevelItem(0)->text(4), QStringLiteral("300,150  300×300"));

    draft.opacity = 40;
    window.setDraft(draft);
    // changeSelected writes the draft into the selected row: opacity becomes 40 while the order
    // stays 1.
    window.changeSelected();
    EXPECT_EQ(window.rows()[0].opacity, QStringLiteral("40"));
    EXPECT_EQ(window.rows()[0].order, QStringLiteral("1"));

    // Dragged in the preview (a third of the album's size) by 30, 20: the box moves 90, 60.
    QWidget* stage = nullptr;
    // The stage is found by its 640 × 360 size, a third of the album's 1920 × 1080 by the comment
    // below.
    for (QWidget* child : window.body()->findChildren<QWidget*>())
        if (child->size() == QSize(640, 360))
            stage = child;
    ASSERT_NE(stage, nullptr);
    const QPoint inside(150, 100);  // the picture covers 100 … 200 of the preview
    QTest::mousePress(stage, Qt::LeftButton, {}, inside);
    QTest::mouseMove(stage, inside + QPoint(30, 20));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, inside + QPoint(30, 20));
    // Moved by 30, 20 at three times scale: 300 + 90 = 390 and 150 + 60 = 210.
    EXPECT_EQ(window.rows()[0].left, QStringLiteral("390"));
    EXPECT_EQ(window.rows()[0].top, QStringLiteral("210"));

    window.reject();
    EXPECT_TRUE(f.document.album().pictureEffects.isEmpty());
    EXPECT_TRUE(test::undoSteps(f.document).isEmpty());
    // The same window is accepted after its reject, and its rows are still there, so accept writes
    // the one row.
    window.accept();
    ASSERT_EQ(f.document.album().pictureEffects.count(), 1);
    EXPECT_EQ(f.document.album().pictureEffects[0].path, f.picture);
    EXPECT_EQ(test::undoSteps(f.document), QStringList{QStringLiteral("画面特效")});
}

TEST(PictureEffectsWindow, PreviewShowsEachPictureInItsTimeAndDeletesKeepTheOrder)
{
    PictureEffectsFixture f;
    AlbumModel album;
    ASSERT_TRUE(addPictureEffect(album.pictureEffects, {f.picture, 0, 0.4, QRect(0, 0, 90, 90), 100}).ok());
    ASSERT_TRUE(addPictureEffect(album.pictureEffects, {f.picture, 1, 1, QRect(900, 0, 90, 90), 100}).ok());
    f.document.startFrom(album);
    PictureEffectsWindow(f.document, f.tree.workspace(), f.dialogs).accept();  // "确定" on the same rows
    PictureEffectsWindow window(f.document, f.tree.workspace(), f.dialogs);
    ASSERT_EQ(window.effectList()->topLevelItemCount(), 2);
    window.playPreview();
    EXPECT_EQ(window.previewFrame(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(window.previewFrame(), -1, 5000);  // played to the last one's end and stopped

    window.effectList()->setCurrentItem(window.effectList()->topLevelItem(0));
    // Deleting the first row renumbers the remaining row to order 1; its left of 900 shows it is
    // the former second row.
    window.deleteSelected();
    ASSERT_EQ(window.rows().count(), 1);
    EXPECT_EQ(window.rows()[0].order, QStringLiteral("1"));
    EXPECT_EQ(window.rows()[0].left, QStringLiteral("900"));
    // The window edits a copy: "取消" leaves the album's two rows.
    window.reject();
    // After reject, the album still holds the two rows it started from.
    EXPECT_EQ(f.document.album().pictureEffects, album.pictureEffects);
    EXPECT_TRUE(test::undoSteps(f.document).isEmpty());
    EXPECT_FALSE(f.document.isModified());
}

}  // namespace
}  // namespace xc::ui
