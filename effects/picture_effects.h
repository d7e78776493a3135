#pragma once

#include "core/record_table.h"
#include "core/records.h"
#include "core/result.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace xc {

struct AlbumModel;

using PictureEffectTable = RecordTable<PictureEffectRecord>;

// The album frame the places of picture effects refer to.
inline constexpr QSize pictureEffectFrame(1920, 1080);

// A picture placed over the album for a while, as the editor and the command line give it.
struct PictureEffectDraft {
    QString path;
    double startSeconds = 0;
    double durationSeconds = 5;
    QRect box{1440, 60, 420, 236};  // on the album frame
    int opacity = 100;              // percent, 1 … 100
};

// The pictures of one effect ready to paint on a surface: every frame of an animated picture (a
// still picture has one), fitted into the box with its aspect kept, each with its own duration.
struct PictureEffectFrames {
    QList<QImage> frames;
    QList<int> durationsMs;  // how long each picture frame shows (at least 10 ms)
    QRect geometry;       // of the pictures on the surface
    qreal opacity = 1.0;
    qint64 firstFrame = 0;  // the 0-based album frames it is shown on: [firstFrame, endFrame)
    qint64 endFrame = 0;

    bool shownAt(qint64 albumFrame) const { return albumFrame >= firstFrame && albumFrame < endFrame; }
    // The picture for a 0-based album frame while it is shown; animations loop.
    const QImage& pictureAt(qint64 albumFrame) const;
};

// "添加特效": checks a draft (a picture chosen and readable, a box on the frame, a positive
// duration, an opacity of 1 … 100) and appends it as the last row, numbered in order. Nothing
// changes on failure.
Status addPictureEffect(PictureEffectTable& table, const PictureEffectDraft& draft);
PictureEffectDraft pictureEffectDraftOf(const PictureEffectRecord& record);
// "修改特效": row `row` (0-based; −1 when none is chosen) takes the draft, checked as a new row
// would be, and keeps its place and number. Nothing changes on failure.
Status changePictureEffect(PictureEffectTable& table, int row, const PictureEffectDraft& draft);
// "删除特效": row `row` (−1 when none is chosen) goes; the rows after it are numbered on.
Status deletePictureEffect(PictureEffectTable& table, int row);
// Dragged in the preview: row `row`'s box moves so that its top-left corner is at `topLeft` on
// the album frame.
void movePictureEffect(PictureEffectTable& table, int row, QPoint topLeft);

// Leaving the editor with "确定": its rows become the album's picture effects. False, and nothing
// changes, when they are the album's rows already.
bool applyPictureEffects(AlbumModel& model, const PictureEffectTable& edited);

// Reads a row's picture for a surface of the given size (the box scales with it).
Result<PictureEffectFrames> loadPictureEffect(const PictureEffectRecord& record, QSize surface);

// "FILE|start|duration|x,y,w,h|opacity", times in seconds, the box on the 1920 × 1080 frame.
Result<PictureEffectDraft> parsePictureEffectSpec(const QString& spec);

}  // namespace xc
