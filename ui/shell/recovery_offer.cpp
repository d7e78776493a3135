/*
 * Reads the recovery scan of `folder`, shows each of its notes, then offers each abandoned album
 * in turn with its photo count and save time. Discard deletes that copy and Later keeps it; both
 * move on to the next copy. The first recovery that opens marks the document unsaved, hands the
 * copy to the autosave and stops, so any later copies wait for the next start.
 */
#include "ui/shell/recovery_offer.h"

#include "core/album_autosave.h"
#include "core/album_document.h"
#include "core/album_recovery.h"
#include "ui/shell/dialogs.h"

#include <QLocale>

namespace xc::ui {

void offerRecovery(QWidget* parent, Dialogs& dialogs, AlbumDocument& document, AlbumAutosave& autosave, const AlbumOpener& open,
                   const QString& folder)
{
    const RecoveryScan scan = findAbandonedRecoveries(folder);
    for (const QString& note : scan.notes)
        dialogs.message(parent, note);
    for (const RecoveryFile& file : scan.files) {
        const QString text = QStringLiteral("上次程序没有正常结束，留下了一个未保存的相册（%1 张相片，自动保存于 %2）。\n\n"
                                            "选“恢复”打开它；选“放弃”删除它。关闭本窗口则下次启动时再问。")
                                 .arg(file.photoCount)
                                 .arg(QLocale().toString(file.savedAt, QLocale::ShortFormat));
        switch (dialogs.askToRecover(parent, text)) {
        case RecoveryChoice::Recover: break;
        case RecoveryChoice::Discard: discardRecovery(file.path); continue;
        case RecoveryChoice::Later: continue;
        }
        // A copy that cannot be read and one that the opener refuses both end in the same message,
        // and the loop goes on to the next copy.
        const Result<AlbumModel> album = recoverAlbum(file.path);
        const Status opened = album.ok() ? open(album.value()) : Status::failure(album.error());
        if (!opened.ok()) {
            dialogs.message(parent, opened.error());
            continue;
        }
        // Never saved anywhere: unsaved until the user saves it.
        document.undoStack().resetClean();
        autosave.supersede(file.path);
        return;
    }
}

}  // namespace xc::ui
