#pragma once

#include "core/keywords.h"

#include <QString>

namespace xc {

// What the screen shows of the album, which is not the album: switching boards or layouts,
// selecting a tile or showing the preview never marks the album changed.
struct ViewState {
    QString boardView = kw::boardIcons;             // icons or list, the same for all three boards
    QString selectedId = kw::none;                  // the selected tile's 0-based row, or "wu"
    QString layout = QStringLiteral("kaishibuju");  // the main window's layout keyword
    bool previewShown = false;                      // the side panel shows a picture
};

}  // namespace xc
