#pragma once

#include "core/album_model.h"
#include "core/result.h"

#include <QString>

#include <functional>

class QWidget;

namespace xc {
class AlbumAutosave;
class AlbumDocument;
}

namespace xc::ui {

class Dialogs;

// Opens an album as opening an album file does (its parts over this run's catalogue, its working
// files remade), leaving the document at its saved state.
using AlbumOpener = std::function<Status(const AlbumModel&)>;

// Offers the albums that ended runs left unsaved in `folder`, newest first. "恢复" opens one
// with `open` and marks it unsaved (nothing was saved of it), and the autosave takes over its
// copy; refusing gives it up for good. Once one album is open the others wait for the next start.
// Broken copies and a failed opening are named in the message window.
void offerRecovery(QWidget* parent, Dialogs& dialogs, AlbumDocument& document, AlbumAutosave& autosave, const AlbumOpener& open,
                   const QString& folder);

}  // namespace xc::ui
