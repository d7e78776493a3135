#include "cli/album_opening.h"

#include "core/album_document.h"
#include "core/album_model.h"
#include "core/progress.h"
#include "photos/working_files.h"

#include <QFileInfo>

namespace xc::cli {

namespace {

void useInstalledPackages(PhotoTable& photos, const QStringList& installedPackages)
{
    for (PhotoRecord& row : photos) {
        if (row.templatePackage.isEmpty() || installedPackages.contains(row.templatePackage))
            continue;
        const QString name = QFileInfo(row.templatePackage).fileName();
        for (const QString& installed : installedPackages) {
            if (QFileInfo(installed).fileName() == name) {
                row.templatePackage = installed;
                break;
            }
        }
    }
}

}  // namespace

Status openSavedAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumModel& saved)
{
    // The file holds what the user decided; the catalogue and its lists are this run's.
    AlbumModel album = document.album();
    album.settings = saved.settings;
    album.photos = saved.photos;
    album.music = saved.music;
    album.lyrics = saved.lyrics;
    album.karaoke = saved.karaoke;
    album.textEffects = saved.textEffects;
    album.pictureEffects = saved.pictureEffects;
    useInstalledPackages(album.photos, album.scanMovies);
    document.startFrom(std::move(album));
    return remakeWorkingFiles(document.album(), workspace, noProgress());
}

}  // namespace xc::cli
