#pragma once

#include "core/album_model.h"
#include "core/progress.h"
#include "core/import_report.h"
#include "core/workspace.h"

#include <QString>
#include <QStringList>

namespace xc {

// The frames a song needs: its whole seconds × 25 (59.9 s gives 1475).
QString musicFrameCount(qint64 lengthMs);

// Music import: measures every file first (a file that cannot be opened or measured is left out
// and named in the report with its reason; a cancel stops before the next file and adds nothing),
// then appends one row per song, pairs unbound songs with unbound lyrics at the same position,
// redraws every music thumbnail and switches the boards to icon view. When a thumbnail cannot be
// saved the tables stay as they were.
ImportReport importMusic(AlbumModel& model, const Workspace& workspace, const QStringList& files,
                         Progress& progress = noProgress());

}  // namespace xc
