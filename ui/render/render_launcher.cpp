/*
 * Default versions of the render and settings windows, and the launcher that makes videos and
 * image sequences. Each window is built on the stack and run modally with exec. Every launcher
 * goes through one shared RenderWindows object until setWindows swaps it, so tests can answer each
 * question. A making is a chain of checks and questions, and each one can end it, quietly or with
 * a message: photos present, output size, save target, then render() for the lyrics type and the
 * render window.
 */
#include "ui/render/render_launcher.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "effects/album_length.h"
#include "render/output_settings.h"
#include "ui/audio/karaoke_manager_window.h"
#include "ui/effects/text_effect_editor.h"
#include "ui/render/render_window.h"
#include "ui/render/settings_windows.h"
#include "ui/shell/dialogs.h"

#include <QFileInfo>

namespace xc::ui {

namespace {

// One instance for the whole run, made on first use; every launcher points at it unless setWindows
// replaces it.
RenderWindows& defaultRenderWindows()
{
    static RenderWindows windows;
    return windows;
}

const QString saveCaption = QStringLiteral("保存相册");

}  // namespace

// Anything but acceptance, such as closing the window by its frame, yields nothing, so the caller
// stops there.
std::optional<OutputChoice> RenderWindows::chooseOutput(QWidget* parent, const QString& kind)
{
    OutputSizeWindow window(kind, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.choice();
}

RenderResult RenderWindows::render(QWidget* parent, const AlbumModel& model, const Workspace& workspace, const RenderRequest& request,
                                   const QString& displayName)
{
    RenderWindow window(model, workspace, request, displayName, parent);
    window.exec();
    return window.result();
}

void RenderWindows::otherSettings(QWidget* parent, AlbumDocument& document)
{
    OtherSettingsWindow window(document, parent);
    window.exec();
}

void RenderWindows::textEffects(QWidget* parent, AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs)
{
    TextEffectEditor editor(document, workspace, dialogs, parent);
    editor.exec();
}

void RenderWindows::karaoke(QWidget* parent, AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs)
{
    KaraokeManagerWindow window(document, workspace, dialogs, parent);
    window.exec();
}

// The window's choice is read however it was closed, so closing it keeps the value it opened on or
// the last one picked.
QString RenderWindows::chooseLyricsType(QWidget* parent)
{
    LyricsTypeWindow window(parent);
    window.exec();
    return window.choice();
}

// The edited copy is applied after exec however the window was left, as one undoable step named
// after the window.
void RenderWindows::albumLength(QWidget* parent, AlbumDocument& document)
{
    AlbumLengthWindow window(document.album(), parent);
    window.exec();
    document.change(QStringLiteral("相册时长"),
                    [&](AlbumModel& album) { applyAlbumLengthOptions(album.settings, window.edited()); });
}

RenderLauncher::RenderLauncher(const AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs,
                               QWidget* parent)
    : m_document(document), m_workspace(workspace), m_dialogs(dialogs), m_parent(parent), m_windows(&defaultRenderWindows())
{
}

void RenderLauncher::makeVideo(const QString& kind)
{
    // A kind with no launcher ends the making without a message.
    const std::optional<VideoLauncher> launcher = videoLauncher(kind);
    if (!launcher)
        return;
    if (const Status photos = checkPhotosPresent(m_document.album()); !photos.ok()) {
        m_dialogs.message(m_parent, photos.error());
        return;
    }
    const std::optional<OutputChoice> choice = m_windows->chooseOutput(m_parent, kind);
    if (!choice)
        return;
    const QString name = m_dialogs.saveFile(m_parent, saveCaption, launcher->saveFilter());
    if (name.isEmpty())
        return;
    // The existence check and the render both use this path, derived from the launcher and the
    // name, not the name the dialog returned.
    const QString output = videoOutputPath(*launcher, name);
    // An album made earlier is only replaced when the user says so.
    if (QFileInfo::exists(output)
        && !m_dialogs.confirm(m_parent, saveCaption, QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QFileInfo(output).fileName()),
                              QStringLiteral("替换")))
        return;
    // The lyrics type starts as both and is only replaced in render() when the album needs the
    // question.
    render(kind, RenderRequest{output, choice->size, lyricsType::both}, videoOutputDisplayName(output));
}

void RenderLauncher::makeImageSequence()
{
    if (const Status photos = checkPhotosPresent(m_document.album()); !photos.ok()) {
        m_dialogs.message(m_parent, photos.error());
        return;
    }
    const std::optional<OutputChoice> choice = m_windows->chooseOutput(m_parent, kw::kindImages);
    if (!choice)
        return;
    const QString folder = m_dialogs.saveFolderName(m_parent, saveCaption, imageSequenceSaveFilter(choice->imageFormat));
    if (folder.isEmpty())
        return;
    // A folder that cannot be prepared ends the making with its error; on success the returned
    // value is the render's output, while the title shows only the chosen folder's name.
    const Result<QString> output = prepareImageSequenceFolder(folder, choice->imageFormat);
    if (!output.ok()) {
        m_dialogs.message(m_parent, output.error());
        return;
    }
    render(kw::kindImages, RenderRequest{output.value(), choice->size, lyricsType::both}, QFileInfo(folder).fileName());
}

void RenderLauncher::render(const QString& kind, RenderRequest request, const QString& displayName)
{
    if (lyricsTypeChoiceNeeded(m_document.album()))
        request.lyricsType = m_windows->chooseLyricsType(m_parent);
    // The kind is this making's, not the album's: the render gets a copy that names it.
    AlbumModel album = m_document.album();
    album.settings.outputKind = kind;
    const RenderResult result = m_windows->render(m_parent, album, m_workspace, request, displayName);
    // Only a failure is reported; a stopped or finished render shows nothing here, and a failure
    // with an empty error gets a generic message.
    if (result.outcome == RenderOutcome::Failed)
        m_dialogs.message(m_parent, result.error.isEmpty() ? QStringLiteral("相册制作失败。") : result.error);
}

}  // namespace xc::ui
