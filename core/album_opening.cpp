/*
 * Lays an opened album over the state this run built at start-up: the saved album keeps the user's
 * rows and choices, while every run-made setting, template list, pool and scan list is copied from
 * `started`, and photo rows are then pointed at this run's installed packages.
 */
#include "core/album_opening.h"

#include <QFileInfo>

namespace xc {

namespace {

// A row keeps an empty or already installed package; otherwise the first installed path with the
// same file name replaces it, e.g. "/old/a.pkg" becomes "/new/a.pkg"; with no match the old path
// stays.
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

AlbumModel albumOverThisRun(AlbumModel saved, const AlbumModel& started)
{
    saved.settings.materialiseSwitch = started.settings.materialiseSwitch;
    saved.settings.decodeRunCounter = started.settings.decodeRunCounter;
    saved.settings.templateFolderPrefix = started.settings.templateFolderPrefix;
    saved.settings.karaokeInitDone = started.settings.karaokeInitDone;
    saved.catalogue = started.catalogue;
    saved.landscapeTemplates = started.landscapeTemplates;
    saved.portraitTemplates = started.portraitTemplates;
    saved.advancedTemplates = started.advancedTemplates;
    saved.landscapePool = started.landscapePool;
    saved.landscapeSinglePool = started.landscapeSinglePool;
    saved.portraitPool = started.portraitPool;
    saved.portraitSinglePool = started.portraitSinglePool;
    saved.scanPaths = started.scanPaths;
    saved.scanNumbering = started.scanNumbering;
    saved.scanParameters = started.scanParameters;
    saved.scanMovies = started.scanMovies;
    // Runs after scanMovies is copied, so rows are matched against this run's installed list, not
    // the saved one.
    useInstalledPackages(saved.photos, saved.scanMovies);
    return saved;
}

}  // namespace xc
