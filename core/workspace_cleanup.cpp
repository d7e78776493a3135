/*
 * Clears the work tree when the program starts and when it ends. Folders are either wiped and made
 * again, or deleted, through file_ops helpers that take the workspace. The fixed list of stray
 * files from `staleFileNames` is deleted on both occasions.
 */
#include "core/workspace_cleanup.h"

#include "core/file_ops.h"
#include "core/workspace.h"

#include <QFile>

namespace xc {

QStringList staleFileNames()
{
    return {
        "smxcwjj/tp_slt_tp_0_1.png",        "smxcwjj/tp_load/tp_load_1.bmp",
        "smxcwjj/tp_load/tp_load_1_1.bmp",  "smxcwjj/tp_load/tp_load_1.jpg",
        "smxcwjj/tp_load/tp_load_1_2_1.bmp", "smxcwjj/tp_load/tp_load_1_2_1.jpg",
        "smxcwjj/wj_0_or_1/wj_1_jy.rar",    "smxcwjj/tp_load/tp_load_0.rar",
        "smxcwjj/tp_0/tp_slt_0_02.rar",     "smxcwjj/tp_0/tp_slt_0_12.rar",
        "smxcwjj/tp_0/tp_slt_0_0.png",      "smxcwjj/tp_0/tp_slt_0_1.png",
        "smxcwjj/tp_0/tp_slt_1_02.rar",     "smxcwjj/tp_0/tp_slt_1_12.rar",
        "smxcwjj/tp_0/tp_slt_1_0.png",      "smxcwjj/tp_0/tp_slt_1_1.png",
        "smxcwjj/tp_0/tp_slt_tp_02.rar",    "smxcwjj/tp_0/tp_slt_tp_0.png",
        "smxcwjj/tp_0/tp_slt_tp_0_12.rar",  "smxcwjj/tp_0/tp_slt_tp_0_1.png",
    };
}

namespace {

void deleteStaleFiles(const Workspace& workspace)
{
    // Missing files are skipped and a failed remove is ignored.
    for (const QString& name : staleFileNames()) {
        const QString path = workspace.path(name);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

}  // namespace

QStringList cleanWorkspaceAtStart(const Workspace& workspace)
{
    QStringList failed;
    // These four folders must exist during the run, so they are wiped and made again; each one
    // that could not be is returned for the caller to report.
    for (const QString& folder : {paths::photoThumbnails, paths::musicThumbnails, paths::lyricsThumbnails,
                                  paths::movieScratch}) {
        if (!wipeAndRecreate(workspace, workspace.path(folder)))
            failed << workspace.path(folder);
    }
    // The other start-time folders are removed outright, and failures go unreported.
    for (const QString& folder : {paths::templateWorkArea, paths::exchangePictures, paths::asideFiles, paths::unusedArea,
                                  paths::previewRoot})
        deleteTree(workspace, workspace.path(folder));
    deleteStaleFiles(workspace);
    return failed;
}

void cleanWorkspaceAtExit(const Workspace& workspace)
{
    // At exit whole roots go: thumbnailRoot holds all three thumbnail folders, and templateRoot
    // holds the work area, the exchange pictures and the aside files. parameterScratch is cleared
    // only here.
    for (const QString& folder : {paths::thumbnailRoot, paths::templateRoot, paths::parameterScratch,
                                  paths::unusedArea, paths::previewRoot, paths::movieScratch})
        deleteTree(workspace, workspace.path(folder));
    deleteStaleFiles(workspace);
}

}  // namespace xc
