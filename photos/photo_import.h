#pragma once

#include "core/import_report.h"

#include <QStringList>

namespace xc {

struct AlbumModel;
class Progress;
class RandomSource;
class Workspace;

// The import of a batch of photo files ("添加相片"), everything but its window:
// probing every file into the staging table, automatic template fitting, materialisation of the
// new template instances and (when missing) of the closing template, the board thumbnails, the
// fitting of every new photo into its slot, and the renumbered photo table; the board returns to
// tile view.
//
// Progress: the total is set to 4 × n; the import advances it by 3 × n + 1 (fitting n,
// materialisation 1, thumbnails n, fitted photos n). Filling the rest, and the pause before
// closing, belong to the import window.
//
// Every file is probed and decoded before the album changes. A file that cannot be read or
// decoded is left out and named in the report with its reason; the others are added. A batch that
// finds no template, a picture that cannot be written, or a cancel (checked before every photo)
// adds nothing: the photo table, the group counter, the thumbnails and the template work area stay
// as they were. The photo files are only read.
ImportReport importPhotos(AlbumModel& model, const Workspace& workspace, const QStringList& files, Progress& progress,
                          RandomSource& random);

}  // namespace xc
