#pragma once

#include <QtGlobal>

class QWidget;

namespace xc {
class AlbumDocument;
class RandomSource;
class Workspace;
}  // namespace xc

namespace xc::ui {

class Dialogs;

// Everything a tool window works on.
struct ToolContext {
    QWidget* parent = nullptr;
    AlbumDocument& document;
    const Workspace& workspace;
    Dialogs& dialogs;
    RandomSource& random;
    qsizetype selectedPhoto = -1;  // the photo board's selection, −1 for none
};

// The tool windows of the command column, behind one seam so that tests note which one a
// command opens instead of running it. What a window changes reaches the boards through the
// document's signals.
class ToolWindows {
public:
    virtual ~ToolWindows() = default;
    virtual void photoCropping(const ToolContext& context);
    virtual void templateManager(const ToolContext& context);
    virtual void lyricsMaker(const ToolContext& context);
    virtual void pictureEffects(const ToolContext& context);
    virtual void introVideo(const ToolContext& context);
};

}  // namespace xc::ui
