#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QString>

namespace xc {

// Unpacks an album package into `folder` (made when missing) and returns the path of the album
// file it holds. Everything is checked before a byte is written: an entry that would land
// outside the folder ("..", an absolute path, a drive letter, a backslash), a link or device
// entry, a name given twice, not exactly one album file at the root, or more bytes than the
// folder's disk has free each refuse the package with one message. Nothing in the folder is
// replaced: when a name in the package is taken there already, the package goes into a new
// folder inside it named after the package ("旅行", or "旅行 (2)" …). The files are written
// to a hidden folder first and moved into place at the end, so a failure or a cancel leaves
// the folder as it was.
Result<QString> unpackAlbumPackage(const QString& packagePath, const QString& folder, Progress& progress = noProgress());

// The same with the free bytes of the folder's disk given rather than measured.
Result<QString> unpackAlbumPackage(const QString& packagePath, const QString& folder, qint64 freeBytes, Progress& progress);

}  // namespace xc
