#pragma once

#include "core/album_document.h"

#include <QStringList>

namespace xc::test {

// The names of the document's undo steps, oldest first: what a window's actions recorded.
inline QStringList undoSteps(AlbumDocument& document)
{
    QStringList names;
    for (int i = 0; i < document.undoStack().count(); ++i)
        names << document.undoStack().text(i);
    return names;
}

}  // namespace xc::test
