#pragma once

#include "core/result.h"

#include <functional>

namespace xc {

struct AlbumModel;
class AlbumDocument;
class Progress;
class Workspace;

// The working files the album's tables name: the photo board thumbnails, every template
// instance folder (its decoded movie and the slot pictures of its photos, each through its crop),
// the closing template, and the music and lyrics board tiles. Pictures are made by the same
// functions the import, the crop and the template change use, so a remade file equals the one
// they made.
//
// Files of instances and thumbnails that leave their place are kept aside in the working folder,
// named by what they were made from, and come back by a rename when a row asks for the same
// again; undoing a deletion then decodes nothing.

// Brings the working folders in line with `album` (an opened album, or a folder that lost files):
// a file that exists is taken as right, a missing one is made, and thumbnails, instance folders
// and tiles the tables no longer name are removed. The photo files are only read. Advances the
// progress once per photo row and fails with the first photo that cannot be read or a file that
// cannot be written; everything else is still made.
Status remakeWorkingFiles(const AlbumModel& album, const Workspace& workspace, Progress& progress);

// The same when the working folders are known to match `before`: only what differs between the
// two albums is touched (what `before` had at a place `after` does not keep is put aside, what
// `after` needs there is taken back from aside or made).
Status remakeWorkingFiles(const AlbumModel& before, const AlbumModel& after, const Workspace& workspace, Progress& progress);

// Makes the document's undo and redo bring the working files along with the tables. A failure
// (a photo file gone since) is handed to `failed`; the tables change all the same.
void followWorkingFiles(AlbumDocument& document, const Workspace& workspace,
                        std::function<void(const Status&)> failed = {});

}  // namespace xc
