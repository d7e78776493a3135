#pragma once

#include "ui/shell/command_map.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace xc {
struct AlbumModel;
class Workspace;
}  // namespace xc

namespace xc::ui {

// What the side panel's preview shows: a caption and a picture, or nothing (a null picture).
struct SidePreview {
    QString caption;
    QImage picture;

    bool isEmpty() const { return picture.isNull(); }
};

// The preview of row `selectedRow` of `board` (−1: nothing is selected): a photo fitted into
// `box` for a screen of `ratio`, or the tile picture of a song or lyrics file. Every file is read
// afresh: board pictures are rewritten under the same names when rows swap or go.
SidePreview sidePreviewOf(const AlbumModel& model, const Workspace& workspace, BoardKind board, qsizetype selectedRow,
                          QSize box, qreal ratio);

}  // namespace xc::ui
