/*
 * Tests PhotoWorkflow's photo commands on a five-photo album with groups 1, 2 (shared by L2 and
 * L3), 3 and 4. ScriptedRefill stands in for the refill windows and answers from fields the tests
 * set. The tests cover adding a mix of good and non-JPEG files, cancelling an import midway,
 * adding through the open dialog, confirming deletes, refilling a shared template before its photo
 * can go, and deleting everything. Each test checks the album rows, the templateCounter setting,
 * the recorded dialog messages and how many times photosChanged fires.
 */
#include "ui/photos/photo_workflow.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/photos/refill_windows.h"
#include "ui/shell/import_window.h"

#include <QFile>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Answers the refill windows as a test script says.
class ScriptedRefill : public RefillWindows {
public:
    // askRefill returns this choice and counts each call in `asked`.
    RefillChoice choice = RefillChoice::Cancel;
    qsizetype candidate = -1;  // −1: cancel the manual window
    int asked = 0;

    RefillChoice askRefill(QWidget*) override
    {
        ++asked;
        return choice;
    }
    // An index outside the candidate list, including -1, answers as a cancelled manual window.
    // Otherwise it reports whether withAlbumPhoto succeeded for that candidate.
    bool refillByHand(QWidget*, const ListViewRows& candidates, Dialogs&, const RefillActions& actions) override
    {
        if (candidate < 0 || candidate >= candidates.size())
            return false;
        return actions.withAlbumPhoto(candidate).ok();
    }
};

// The photo commands over a five-photo album (groups 1, 2 (two photos), 3, 4).
struct Workflow {
    Workflow() : workflow(document, album.tree.workspace(), dialogs, *random, &window)
    {
        document.startFrom(album.model);
        workflow.setRefillWindows(refill);
    }

    test::FiveLandscapeAlbum album;
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    ScriptedRefill refill;
    std::unique_ptr<RandomSource> random = seededRandomSource(3);
    QWidget window;
    PhotoWorkflow workflow;
};

TEST(PhotoWorkflow, RefusedPhotosAreNamedInOneNoticeAndTheGoodOnesAdded)
{
    Workflow w;
    QTemporaryDir folder;
    for (const char* name : {"bad.jpg", "worse.jpg"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text under a .jpg name is what gets refused as not a JPEG photo.
        file.write("this is no photo");
    }
    const QString good = test::writePhoto(folder.path(), QStringLiteral("good.jpg"), {400, 300});
    QSignalSpy changed(&w.workflow, &PhotoWorkflow::photosChanged);

    // The good file sits between the two bad ones, yet it is still added as the sixth row. All
    // refusals go into one notice, and photosChanged fires once.
    w.workflow.addPhotos({folder.filePath(QStringLiteral("bad.jpg")), good, folder.filePath(QStringLiteral("worse.jpg"))});

    ASSERT_EQ(w.dialogs.messages.size(), 1);
    const QString notice = w.dialogs.messages[0];
    EXPECT_TRUE(notice.startsWith(QStringLiteral("已添加 1 个文件。以下 2 个文件无法添加："))) << notice.toStdString();
    for (const char* name : {"bad.jpg", "worse.jpg"})
        EXPECT_TRUE(notice.contains(QString::fromLatin1(name) + QStringLiteral("（不是JPEG相片文件）"))) << notice.toStdString();
    ASSERT_EQ(w.document.album().photos.count(), 6);
    EXPECT_EQ(w.document.album().photos[5].name, QStringLiteral("good"));
    EXPECT_EQ(changed.size(), 1);
}

// "取消" in the import window, its close button and Escape all stop the import at the next
// photo: the album and its working files stay as they were, and there is nothing to tell.
TEST(PhotoWorkflow, ACancelledImportLeavesTheAlbumAsItWas)
{
    Workflow w;
    QTemporaryDir folder;
    QStringList batch;
    // Twelve photos at 1600x1200 form the batch the cancel interrupts.
    for (int i = 1; i <= 12; ++i)
        batch << test::writePhoto(folder.path(), QStringLiteral("p%1.jpg").arg(i), {1600, 1200});
    const QStringList rows = test::rowValues(w.document.album().photos);
    const auto files = test::snapshot(w.album.tree.path(QStringLiteral("smxcwjj")));
    const QList<std::function<void(ImportWindow&)>> ways{
        [](ImportWindow& window) { QTest::mouseClick(window.cancelButton(), Qt::LeftButton); },
        [](ImportWindow& window) { window.close(); },
        [](ImportWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); },
    };
    for (qsizetype way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        QSignalSpy changed(&w.workflow, &PhotoWorkflow::photosChanged);
        // As soon as the import window shows its first progress.
        QTimer poll;
        bool cancelled = false;
        // The timer fires during addPhotos, while the modal import window runs its own event loop,
        // since `cancelled` is checked right after the call. The flag keeps each way of cancelling
        // to a single use.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<ImportWindow*>(QApplication::activeModalWidget());
            if (window != nullptr && !cancelled) {
                cancelled = true;
                ways[way](*window);
            }
        });
        poll.start(1);
        w.workflow.addPhotos(batch);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(w.dialogs.messages.isEmpty()) << w.dialogs.messages.join("\n").toStdString();
        EXPECT_EQ(test::rowValues(w.document.album().photos), rows);
        // The template counter stays at the album's four groups.
        EXPECT_EQ(w.document.album().settings.templateCounter, QStringLiteral("4"));
        EXPECT_EQ(test::snapshot(w.album.tree.path(QStringLiteral("smxcwjj"))), files);
        EXPECT_EQ(changed.size(), 0);
    }
}

TEST(PhotoWorkflow, AddedPhotosJoinTheAlbumInTileView)
{
    Workflow w;
    QTemporaryDir folder;
    // The recording dialogs hand these two paths to the open dialog that addPhotos() shows.
    w.dialogs.photoFiles = {test::writePhoto(folder.path(), QStringLiteral("a.jpg"), {300, 400}),
                            test::writePhoto(folder.path(), QStringLiteral("b.jpg"), {400, 300})};
    QSignalSpy changed(&w.workflow, &PhotoWorkflow::photosChanged);
    QSignalSpy imported(&w.workflow, &PhotoWorkflow::photosImported);

    w.workflow.addPhotos();  // through the open dialog

    EXPECT_EQ(w.dialogs.photoDialogsOpened, 1);
    EXPECT_TRUE(w.dialogs.messages.isEmpty()) << w.dialogs.messages.join(' ').toStdString();
    EXPECT_EQ(w.document.album().photos.count(), 7);
    EXPECT_EQ(test::column(w.document.album().photos, &PhotoRecord::seq).last(), QStringLiteral("7"));
    EXPECT_EQ(imported.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    // Both photos go in as a single undo step.
    EXPECT_EQ(w.document.undoStack().count(), 1);
}

TEST(PhotoWorkflow, DeletingAsksFirstAndNeedsASelection)
{
    Workflow w;
    const QStringList rows = test::rowValues(w.document.album().photos);
    // With no selection (-1), only a message shows and nothing is asked.
    w.workflow.deletePhoto(-1);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral("没有选中相片文件！")});

    w.dialogs.confirmAnswer = false;
    // When the confirmation is refused, the rows stay the same.
    w.workflow.deletePhoto(0);
    EXPECT_EQ(w.dialogs.confirmations, QStringList{QStringLiteral("确定删除此张相片吗？")});
    EXPECT_EQ(test::rowValues(w.document.album().photos), rows);

    w.dialogs.confirmAnswer = true;
    QSignalSpy changed(&w.workflow, &PhotoWorkflow::photosChanged);
    // Removing L1's own group drops the counter from 4 to 3, and no refill is asked.
    w.workflow.deletePhoto(0);  // L1 has group 1 to itself
    EXPECT_EQ(w.document.album().photos.count(), 4);
    EXPECT_EQ(w.document.album().settings.templateCounter, QStringLiteral("3"));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(w.refill.asked, 0);
}

TEST(PhotoWorkflow, APhotoSharingATemplateIsDeletedOnlyAfterARefill)
{
    Workflow w;
    const QStringList rows = test::rowValues(w.document.album().photos);
    w.refill.choice = RefillChoice::Cancel;
    // With Cancel, the refill question is asked once and nothing is deleted.
    w.workflow.deletePhoto(1);  // L2 shares group 2 with L3
    EXPECT_EQ(w.refill.asked, 1);
    EXPECT_EQ(test::rowValues(w.document.album().photos), rows);

    w.refill.choice = RefillChoice::Manual;
    w.refill.candidate = -1;  // the manual window cancelled
    w.workflow.deletePhoto(1);
    EXPECT_EQ(test::rowValues(w.document.album().photos), rows);

    w.refill.candidate = 4;  // L5 fills the slot
    QSignalSpy changed(&w.workflow, &PhotoWorkflow::photosChanged);
    // Once candidate 4 fills L2's slot, L2 goes, L3 to L5 stay, and all four groups remain, so the
    // counter stays 4.
    w.workflow.deletePhoto(1);
    EXPECT_EQ(test::column(w.document.album().photos, &PhotoRecord::path),
              (QStringList{w.album.paths[0], w.album.paths[2], w.album.paths[3], w.album.paths[4]}));
    EXPECT_EQ(w.document.album().settings.templateCounter, QStringLiteral("4"));
    EXPECT_EQ(changed.size(), 1);
}

TEST(PhotoWorkflow, DeleteAllEmptiesTheAlbum)
{
    Workflow w;
    // After the confirmation, the rows, the template counter and the tp_slt_1 thumbnail folder are
    // all emptied.
    w.workflow.deleteAllPhotos();
    EXPECT_EQ(w.dialogs.confirmations, QStringList{QStringLiteral("确定删除全部相片吗？")});
    EXPECT_TRUE(w.document.album().photos.isEmpty());
    EXPECT_EQ(w.document.album().settings.templateCounter, QStringLiteral("0"));
    EXPECT_TRUE(QDir(w.album.tree.path(QStringLiteral("smxcwjj/tp_wj/tp_slt_1"))).isEmpty());
}

}  // namespace
}  // namespace xc::ui
