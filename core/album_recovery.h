#pragma once

#include "core/album_model.h"
#include "core/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace xc {

// Recovery copies of unsaved albums: one file per run, "autosave-<pid>-<start ms>.xcalbum", with
// a lock file "…​.lock" beside it that its run holds while it lives. A file whose lock can be
// taken belongs to a run that has ended without removing it (a crash, a kill, a power cut).

// <XDG_DATA_HOME or ~/.local/share>/xiangce/recovery
QString recoveryFolder();

// The name stem of this run's files: unique per process id and start time, so two runs never
// share one even when the system hands out the same id again.
QString recoveryStem(qint64 pid, qint64 startMs);

struct RecoveryFile {
    QString path;
    QDateTime savedAt;
    qsizetype photoCount = 0;
};

struct RecoveryScan {
    QList<RecoveryFile> files;  // readable, newest first
    QStringList notes;          // one per broken file that was removed
};

// The recovery files of ended runs under `folder`. A live run's file is never listed. A file
// that cannot be read is removed (with a note), as are the half-written leftovers of ended runs,
// so nothing broken is offered twice.
RecoveryScan findAbandonedRecoveries(const QString& folder);

// Reads the album of a recovery file. A file that has become unreadable is removed and the
// failure says so. The file itself stays until the caller's own copy replaces it
// (AlbumAutosave::supersede) or it is discarded.
Result<AlbumModel> recoverAlbum(const QString& file);

// Removes a recovery file the user gave up.
void discardRecovery(const QString& file);

}  // namespace xc
