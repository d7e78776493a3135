/*
 * Tests TextEffectEditor working on an AlbumDocument. Each add, delete, delete-all or move that
 * changes the captions pushes one named step on the document's undo stack, and refused or no-op
 * actions push none. The Editor fixture builds a test tree, a document and recording dialogs
 * before the editor that uses them. The tests also show that the caption preview animates without
 * touching the stored rows, and that rows can be reordered by dragging in the list or with the
 * move buttons.
 */
#include "ui/effects/text_effect_editor.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/undo_steps.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

struct Editor {
    // The editor is built in the initializer list from members declared before it. Members are
    // initialized in declaration order, so editor must stay the last one.
    Editor() : editor(document, tree.workspace(), dialogs) {}

    // Selection is cleared first, so only the listed rows end up selected. Each row must exist in
    // the list.
    void select(std::initializer_list<int> rows)
    {
        editor.effectList()->clearSelection();
        for (int row : rows)
            editor.effectList()->topLevelItem(row)->setSelected(true);
    }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    TextEffectEditor editor;
};

TEST(TextEffectEditor, EveryEditIsOneStepOfTheAlbumThatUndoesOnItsOwn)
{
    Editor e;
    // With the text field empty, addEffect shows one message and adds neither an effect nor an
    // undo step.
    e.editor.textField()->clear();
    e.editor.addEffect();
    EXPECT_EQ(e.dialogs.messages, QStringList{QStringLiteral("没有输入文字内容！")});
    EXPECT_TRUE(e.editor.effects().isEmpty());
    EXPECT_TRUE(test::undoSteps(e.document).isEmpty());

    for (const char* text : {"新婚快乐", "百年好合", "永结同心"}) {
        e.editor.textField()->setText(QString::fromUtf8(text));
        e.editor.addEffect();
    }
    ASSERT_EQ(e.editor.effectList()->topLevelItemCount(), 3);
    EXPECT_EQ(e.editor.effectList()->topLevelItem(0)->text(0), QStringLiteral("新婚快乐"));
    // A new effect takes default values: start time 00:00 and colour clWhite.
    EXPECT_EQ(e.editor.effects()[0].startTime, QStringLiteral("00:00"));
    EXPECT_EQ(e.editor.effects()[0].colorName, QStringLiteral("clWhite"));

    // Deleting rows 0 and 2 together is a single step and leaves only 百年好合.
    e.select({0, 2});
    e.editor.deleteSelected();
    e.select({0});
    e.editor.moveSelectedDown();  // one row alone cannot move further down: no step
    e.editor.deleteAll();
    EXPECT_TRUE(e.document.album().textEffects.isEmpty());
    EXPECT_EQ(test::undoSteps(e.document),
              (QStringList{QStringLiteral("添加文字特效“新婚快乐”"), QStringLiteral("添加文字特效“百年好合”"),
                           QStringLiteral("添加文字特效“永结同心”"), QStringLiteral("删除文字特效"),
                           QStringLiteral("全部删除文字特效")}));

    // Undoing the delete-all restores the one caption left, 百年好合, which was row 1 before the
    // deletion.
    e.document.undoStack().undo();  // back before 全部删除
    ASSERT_EQ(e.document.album().textEffects.count(), 1);
    EXPECT_EQ(e.document.album().textEffects[0].text, QStringLiteral("百年好合"));
    e.document.undoStack().undo();  // back before the deletion of two
    EXPECT_EQ(e.document.album().textEffects.count(), 3);

    // A temporary editor on the same document is rejected untouched. QUndoStack::count still
    // counts the two undone steps, so it stays 5.
    TextEffectEditor(e.document, e.tree.workspace(), e.dialogs).reject();  // left without an edit
    EXPECT_EQ(e.document.undoStack().count(), 5);
}

TEST(TextEffectEditor, PreviewMovesTheCaptionsUntilStopped)
{
    Editor e;
    e.dialogs.messages.clear();
    // With no effects, previewAll only shows a message.
    e.editor.previewAll();
    EXPECT_EQ(e.dialogs.messages, QStringList{QStringLiteral("没有添加文字特效!")});

    e.editor.addEffect();  // the default caption, starting at 00:00
    e.editor.show();
    e.editor.previewAll();
    ASSERT_TRUE(e.editor.preview().running());
    // The check waits up to three seconds for the preview's counter to reach 5, giving the
    // captions time to move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.editor.preview().counter() >= 5; }, 3000));
    const CaptionBox moving = e.editor.preview().timeline().captions().first().box;
    EXPECT_TRUE(moving.visible);
    EXPECT_TRUE(moving.running);
    EXPECT_EQ(e.editor.effects()[0].state, kw::stopped);  // the preview only reads the rows
    e.editor.stopPreview();
    EXPECT_FALSE(e.editor.preview().running());
    EXPECT_EQ(e.editor.effects()[0].state, kw::stopped);
    // The list is enabled again once the preview stops.
    EXPECT_TRUE(e.editor.effectList()->isEnabled());
}

// A person drags a caption row onto another row, or uses 上移 / 下移; the order changes and the
// moved caption stays selected.
TEST(TextEffectEditor, DraggingARowOrTheButtonsReorderTheCaptions)
{
    Editor e;
    for (const char* text : {"一", "二", "三", "四"}) {
        e.editor.textField()->setText(QString::fromUtf8(text));
        e.editor.addEffect();
    }
    e.editor.show();
    QTreeWidget* list = e.editor.effectList();
    QWidget* viewport = list->viewport();
    const auto centre = [&](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
    // The pointer passes over the centre of every row between `from` and `to` before the release,
    // so the list sees a drag moving row by row.
    const auto drag = [&](int from, int to) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre(from));
        for (int row = from; row != to; row += from < to ? 1 : -1)
            QTest::mouseMove(viewport, centre(row));
        QTest::mouseMove(viewport, centre(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(to));
    };
    const auto order = [&] {
        QStringList texts;
        for (const TextEffectRecord& effect : e.editor.effects())
            texts << effect.text;
        return texts.join(QString());
    };
    const auto selected = [&] {
        QList<int> rows;
        for (QTreeWidgetItem* item : list->selectedItems())
            rows << list->indexOfTopLevelItem(item);
        return rows;
    };

    // Trace: 一二三四 with row 0 dropped on row 2 gives 二三一四, and the moved 一 stays selected at row 2.
    drag(0, 2);  // a row not selected before, dropped on a row below: it takes that row's place
    EXPECT_EQ(order(), QStringLiteral("二三一四"));
    EXPECT_EQ(selected(), QList<int>{2});
    // Row 3's 四 dropped on row 0 gives 四二三一, and the visible item text follows the stored order.
    drag(3, 0);  // and onto a row above
    EXPECT_EQ(order(), QStringLiteral("四二三一"));
    EXPECT_EQ(selected(), QList<int>{0});
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("四"));

    const auto click = [&](const char* name) { QTest::mouseClick(e.editor.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton); };
    e.select({1});
    // Trace from 四二三一 with row 1 selected: Button_xiayi moves 二 to row 2, giving 四三二一.
    click("Button_xiayi");
    EXPECT_EQ(order(), QStringLiteral("四三二一"));
    click("Button_shangyi");
    // Two presses of Button_shangyi carry 二 from row 2 to row 0, giving 二四三一.
    click("Button_shangyi");
    EXPECT_EQ(order(), QStringLiteral("二四三一"));
    EXPECT_EQ(selected(), QList<int>{0});
    click("Button_shangyi");  // already first
    EXPECT_EQ(order(), QStringLiteral("二四三一"));
    // The document's captions and the editor's rows end in the same order.
    EXPECT_EQ(e.document.album().textEffects, e.editor.effects());
    EXPECT_EQ(test::undoSteps(e.document).count(QStringLiteral("移动文字特效")), 5);  // two drags, three moves that moved
}

}  // namespace
}  // namespace xc::ui
