/*
 * Opens each tool as a modal window built from the shared tool context; exec() blocks until the
 * window is closed. Only the template manager checks anything first: with no photos in the album
 * it shows noPhotosNotice instead of opening. The intro video window is the only one that gets no
 * workspace.
 */
#include "ui/tools/tool_windows.h"

#include "core/album_document.h"
#include "ui/shell/command_map.h"
#include "ui/shell/dialogs.h"
#include "ui/tools/intro_video_window.h"
#include "ui/tools/lrc_maker_window.h"
#include "ui/tools/photo_crop_window.h"
#include "ui/tools/picture_effects_window.h"
#include "ui/tools/template_manager_window.h"

namespace xc::ui {

void ToolWindows::photoCropping(const ToolContext& context)
{
    PhotoCropWindow window(context.document, context.workspace, context.dialogs, context.selectedPhoto, context.parent);
    window.exec();
}

void ToolWindows::templateManager(const ToolContext& context)
{
    // The template manager plays templates with the album's photos, so an empty album only gets
    // the notice.
    if (context.document.album().photos.isEmpty()) {
        context.dialogs.message(context.parent, noPhotosNotice);
        return;
    }
    TemplateManagerWindow window(context.document, context.workspace, context.dialogs, context.random, context.selectedPhoto,
                                 context.parent);
    window.exec();
}

void ToolWindows::lyricsMaker(const ToolContext& context)
{
    LrcMakerWindow window(context.document, context.workspace, context.dialogs, context.parent);
    window.exec();
}

void ToolWindows::pictureEffects(const ToolContext& context)
{
    PictureEffectsWindow window(context.document, context.workspace, context.dialogs, context.parent);
    window.exec();
}

void ToolWindows::introVideo(const ToolContext& context)
{
    IntroVideoWindow window(context.document, context.dialogs, context.parent);
    window.exec();
}

}  // namespace xc::ui
