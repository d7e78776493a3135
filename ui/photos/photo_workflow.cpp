/*
 * Runs the photo commands as dialogs around the core album operations, applying each one through a
 * single AlbumDocument::change whose name becomes the step's label. Deleting works in two stages.
 * The plain deletion's outcome may ask for a refill, and then the refill windows offer a random
 * album photo, a chosen album photo or a new file, each run through deleteWithRefill. Failed
 * operations reach the user through succeeded, and photosChanged is how the board learns that a
 * command went through.
 */
#include "ui/photos/photo_workflow.h"

#include "core/album_document.h"
#include "core/board_views.h"
#include "photos/photo_deletion.h"
#include "photos/photo_import.h"
#include "ui/photos/refill_windows.h"
#include "ui/photos/template_preview_window.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/import_window.h"

#include <QApplication>

namespace xc::ui {

namespace {

const QString deleteCaption = QStringLiteral("删除相片");
const QString deleteButton = QStringLiteral("确定删除");

// The number is 1-based, so row 0 gives "删除第1张相片". The plain deletion and every refill use the
// same step name.
QString deletionStep(qsizetype row)
{
    return QStringLiteral("删除第%1张相片").arg(row + 1);
}

RefillWindows& defaultRefillWindows()
{
    // One instance is built on first use and serves every workflow until setRefillWindows points
    // one elsewhere.
    static RefillWindows windows;
    return windows;
}

// Short photo operations run with a busy pointer instead of a window of their own.
template <typename Operation>
Status busy(Operation operation)
{
    // Each call sets the busy pointer once and restores it once, and the operation's status is
    // returned unchanged.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const Status status = operation();
    QApplication::restoreOverrideCursor();
    return status;
}

}  // namespace

PhotoWorkflow::PhotoWorkflow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs,
                             RandomSource& random, QWidget* parentWindow)
    : QObject(parentWindow), m_document(document), m_workspace(workspace), m_dialogs(dialogs), m_random(random),
      m_parentWindow(parentWindow), m_refillWindows(&defaultRefillWindows())
{
}

template <typename Refill>
Status PhotoWorkflow::deleteWithRefill(qsizetype row, Refill refill)
{
    // The refill and the deletion it allows are one step: undoing it brings the photo back.
    return m_document.change(deletionStep(row), refill);
}

bool PhotoWorkflow::succeeded(const Status& status)
{
    if (!status.ok())
        m_dialogs.message(m_parentWindow, status.error());
    return status.ok();
}

void PhotoWorkflow::addPhotos(const QStringList& files)
{
    // An empty list opens the file dialog. Cancelling it leaves without a change or a signal.
    const QStringList chosen = files.isEmpty() ? m_dialogs.openPhotoFiles(m_parentWindow) : files;
    if (chosen.isEmpty())
        return;
    const ImportReport imported = ImportWindow::run(m_parentWindow, [&](Progress& progress) {
        return m_document.change(QStringLiteral("添加相片"), [&](AlbumModel& album) {
            return importPhotos(album, m_workspace, chosen, progress, m_random);
        });
    });
    // The notice is shown even when nothing was added.
    if (const QString notice = imported.notice(); !notice.isEmpty())
        m_dialogs.message(m_parentWindow, notice);
    if (imported.added == 0)
        return;
    // photosImported is emitted before photosChanged.
    Q_EMIT photosImported();
    Q_EMIT photosChanged();
}

void PhotoWorkflow::deletePhoto(qsizetype row)
{
    const AlbumModel& album = m_document.album();
    if (album.photos.isEmpty())
        return;
    // An empty album returns silently, while a missing selection (-1) or a stale row gets a
    // message.
    if (row < 0 || row >= album.photos.count()) {
        m_dialogs.message(m_parentWindow, QStringLiteral("没有选中相片文件！"));
        return;
    }
    if (!m_dialogs.confirm(m_parentWindow, deleteCaption, QStringLiteral("确定删除此张相片吗？"), deleteButton))
        return;
    const DeletionOutcome outcome = m_document.change(
        deletionStep(row), [&](AlbumModel& work) { return xc::deletePhoto(work, m_workspace, row); });
    // Only RefillNeeded goes on to the refill windows. Any other outcome emits photosChanged at
    // once.
    if (outcome == DeletionOutcome::RefillNeeded)
        refillThenDelete(row);
    else
        Q_EMIT photosChanged();
}

void PhotoWorkflow::refillThenDelete(qsizetype row)
{
    switch (m_refillWindows->askRefill(m_parentWindow)) {
    case RefillChoice::Cancel:
        // Cancel ends the command without a further document change.
        return;
    case RefillChoice::Random:
        if (succeeded(busy([&] {
                return deleteWithRefill(row, [&](AlbumModel& album) {
                    return refillWithRandomAlbumPhoto(album, m_workspace, row, m_random);
                });
            })))
            Q_EMIT photosChanged();
        return;
    case RefillChoice::Manual:
        break;
    }
    // Each row's text keeps the candidate's album index, while the window reports a position in
    // this list.
    const QList<qsizetype> candidates = refillCandidates(m_document.album(), row);
    ListViewRows rows;
    for (qsizetype candidate : candidates)
        rows.append(photoListRow(m_document.album().photos[candidate], candidate));
    RefillActions actions;
    // The index is a position in candidates, not a photo row. With candidates {4, 7}, index 1
    // refills from photo 7.
    actions.withAlbumPhoto = [&](qsizetype index) {
        if (index < 0 || index >= candidates.count())
            return Status::failure(QStringLiteral("没有选中相片文件！"));
        return busy([&] {
            return deleteWithRefill(row, [&](AlbumModel& album) {
                return refillWithAlbumPhoto(album, m_workspace, row, candidates[index]);
            });
        });
    };
    actions.withNewPhoto = [&](const QString& path) {
        return busy([&] {
            return deleteWithRefill(row,
                [&](AlbumModel& album) { return refillWithNewPhoto(album, m_workspace, row, path); });
        });
    };
    // The actions capture candidates and row by reference, so they are valid only while
    // refillByHand runs. photosChanged is emitted only when it returns true.
    if (m_refillWindows->refillByHand(m_parentWindow, rows, m_dialogs, actions))
        Q_EMIT photosChanged();
}

void PhotoWorkflow::deleteAllPhotos()
{
    // With nothing to delete there is no confirmation and no signal.
    if (m_document.album().photos.isEmpty())
        return;
    if (!m_dialogs.confirm(m_parentWindow, deleteCaption, QStringLiteral("确定删除全部相片吗？"), deleteButton))
        return;
    if (succeeded(m_document.change(QStringLiteral("全删相片"),
                                    [&](AlbumModel& album) { return xc::deleteAllPhotos(album, m_workspace); })))
        Q_EMIT photosChanged();
}

void PhotoWorkflow::previewTemplate(qsizetype row)
{
    // The window's open checks the row itself and shows a message for an empty album or an
    // out-of-range row.
    TemplatePreviewWindow::open(m_parentWindow, m_document, m_workspace, m_dialogs, row);
}

}  // namespace xc::ui
