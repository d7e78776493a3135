/*
 * Finishes an import into the song or lyrics tables: unbound rows are paired by position, then the
 * board's tiles are redrawn. If drawing fails, both tables go back to the snapshot `before` and
 * the drawing failure is returned.
 */
#include "audio/import_completion.h"

#include "audio/binding.h"

namespace xc {

Status completeImport(AlbumModel& model, const Workspace& workspace, AudioBoard board, const SongAndLyricsTables& before,
                      Progress& progress)
{
    pairUnboundByPosition(model);
    const QStringList names = boardTileNames(model, board);
    const Status drawn = redrawBoardTiles(workspace, model.settings, board, names, progress);
    if (!drawn.ok()) {
        model.music = before.music;
        model.lyrics = before.lyrics;
        return drawn;
    }
    return Status::success();
}

}  // namespace xc
