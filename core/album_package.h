#pragma once

#include "core/album_model.h"
#include "core/progress.h"
#include "core/result.h"

#include <QString>

namespace xc {

// An album package: one ZIP file holding an album file at its root and every file the album
// refers to ("photos/…", "music/…", "lyrics/…", "karaoke/…", "effects/…", "intro/…"), so an album
// can be moved to another computer whole.
inline const QString albumPackageSuffix = QStringLiteral("xcpack");

// Writes `album` with its files as the package `packagePath`. The album file inside is named
// after the package and refers to each file by its place in the package. The package appears
// only once it is complete: a failure, a full disk or a cancel through `progress` leaves no
// partial file (and an older package of that name as it was). Refuses, naming them, when any
// referenced file is missing.
Status writeAlbumPackage(const AlbumModel& album, const QString& packagePath, Progress& progress);

}  // namespace xc
