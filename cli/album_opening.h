#pragma once

#include "core/result.h"

namespace xc {
struct AlbumModel;
class AlbumDocument;
class Workspace;
}  // namespace xc

namespace xc::cli {

// Makes a saved album the document's album: the parts the file holds over the template catalogue
// this run started up with, then the working files its rows name. A row's template package that
// is not among the installed ones is taken from the installed package of the same name, so an
// album saved against another data folder uses this one's templates. Fails with the first
// working file that cannot be made (a photo gone since).
Status openSavedAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumModel& saved);

}  // namespace xc::cli
