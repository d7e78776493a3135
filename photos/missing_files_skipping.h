#pragma once

#include "core/album_references.h"

#include <QList>
#include <QString>

namespace xc {

struct AlbumModel;
class RandomSource;
class Workspace;

// "跳过": the album without the files it refers to that are missing, each row leaving as its own
// deletion takes it, working files included (the working folders must match the album): a photo
// with its template group renumbered, or, when it shares its group, its slot refilled with
// another album photo drawn as the random refill draws; a song with the lyrics bound to it
// unbound and the other way round; karaoke and picture effect rows; a missing intro video. A
// shared photo whose slot cannot be refilled stays. Returns what was left out, in album order.
QList<ReferencedFile> leaveOutMissingFiles(AlbumModel& album, const Workspace& workspace, RandomSource& random);

// "已略去：相片 a.jpg、音乐 b.mp3"; empty for nothing.
QString leftOutMessage(const QList<ReferencedFile>& leftOut);

}  // namespace xc
