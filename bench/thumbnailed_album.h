#pragma once

#include "bench/photo_rows.h"

namespace xc {
struct AlbumModel;
class Workspace;
}  // namespace xc

namespace xc::bench {


// Fills `model` with `photoCount` single-photo groups whose board thumbnails exist in the
// workspace, as after an import, without reading a photo.
void fillThumbnailedAlbum(AlbumModel& model, const Workspace& workspace, int photoCount);

}  // namespace xc::bench
