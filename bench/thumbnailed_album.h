#pragma once

#include "core/records.h"

namespace xc {
struct AlbumModel;
class Workspace;
}  // namespace xc

namespace xc::bench {

// Photo `number` (1-based) of an imported album, alone in its template group, named IMG_0001…
PhotoRecord singlePhotoRow(int number);

// Fills `model` with `photoCount` single-photo groups whose board thumbnails exist in the
// workspace, as after an import, without reading a photo.
void fillThumbnailedAlbum(AlbumModel& model, const Workspace& workspace, int photoCount);

}  // namespace xc::bench
