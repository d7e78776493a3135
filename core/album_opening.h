#pragma once

#include "core/album_model.h"

namespace xc {

// An album read from a file, set over this run: the file holds what the user decided, while the
// template catalogue, its lists and the run's own working state (materialising switch, decode
// counter, working-folder prefix, karaoke start-up) are the ones this run made at start-up. A
// photo row's template package that is not among this run's installed packages is taken from
// the installed package of the same file name, so an album saved against another data folder
// uses this one's templates.
AlbumModel albumOverThisRun(AlbumModel saved, const AlbumModel& started);

}  // namespace xc
