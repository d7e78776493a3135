/*
 * Opens a saved album by making it the document's album, adjusted to this run, and only then
 * remaking its working files from the document without progress reporting.
 */
#include "cli/album_opening.h"

#include "core/album_document.h"
#include "core/album_opening.h"
#include "core/progress.h"
#include "photos/working_files.h"

namespace xc::cli {

Status openSavedAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumModel& saved)
{
    document.startFrom(albumOverThisRun(saved, document.album()));
    return remakeWorkingFiles(document.album(), workspace, noProgress());
}

}  // namespace xc::cli
