#pragma once

#include "core/result.h"

namespace xc {
struct AlbumModel;
class AlbumDocument;
class Workspace;
}  // namespace xc

namespace xc::cli {

// Makes a saved album the document's album, set over this run (albumOverThisRun), then makes the
// working files its rows name. Fails with the first working file that cannot be made (a photo
// gone since).
Status openSavedAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumModel& saved);

}  // namespace xc::cli
