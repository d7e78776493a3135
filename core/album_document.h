#pragma once

#include "core/album_model.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <type_traits>
#include <utility>

namespace xc {

// The parts of an album a change can touch; windows redraw only the parts a change names.
enum class AlbumPart {
    Photos = 0x01,          // photo rows, the import staging table and the board's swap table
    Templates = 0x02,       // the template catalogue, its classified and candidate lists, the scan lists
    Music = 0x04,
    Lyrics = 0x08,          // lyrics rows (their bindings to songs are columns of both tables)
    KaraokeStyles = 0x10,
    TextEffects = 0x20,
    PictureEffects = 0x40,
    Settings = 0x80,
};
Q_DECLARE_FLAGS(AlbumParts, AlbumPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(AlbumParts)

// The parts in which two albums differ.
AlbumParts differingParts(const AlbumModel& before, const AlbumModel& after);

// The one open album. Outside code reads it and asks for changes; every change is one step of
// the undo stack holding the album before and after it, so undoing, saving and redrawing all
// start from here. The album is unsaved exactly when the stack is away from its clean state.
class AlbumDocument : public QObject {
    Q_OBJECT
public:
    explicit AlbumDocument(QObject* parent = nullptr);

    const AlbumModel& album() const { return m_album; }
    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    // The album file the album was last read from or saved to; empty for an album never saved.
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& path);

    // What brings the working files along when a step is undone or redone, called with the album
    // the files match and the album about to be shown, before anyone is told. A step's first do
    // is not followed: the operation made its own files.
    using WorkingFiles = std::function<void(const AlbumModel& from, const AlbumModel& to)>;
    void setWorkingFiles(WorkingFiles follow) { m_workingFiles = std::move(follow); }

    // Makes `album` the document's album as it stands: no step, no history, nothing unsaved.
    void startFrom(AlbumModel album);

    // Runs one user action: `edit` works on a copy of the album, and what it leaves becomes the
    // album as one step named `actionName` (the name an undo list shows). An edit that leaves
    // the album as it was records nothing. Returns what `edit` returns.
    //
    // A `mergeKey` other than -1 folds settings-only changes into the step before when it was
    // made under the same key and changed only settings too, so stepping a spin box is one undo;
    // folded steps that end where they began vanish.
    template <typename Edit>
    auto change(const QString& actionName, Edit&& edit, int mergeKey = -1) -> std::invoke_result_t<Edit, AlbumModel&>
    {
        AlbumModel work = m_album;
        if constexpr (std::is_void_v<std::invoke_result_t<Edit, AlbumModel&>>) {
            std::forward<Edit>(edit)(work);
            commit(actionName, std::move(work), mergeKey);
        } else {
            auto result = std::forward<Edit>(edit)(work);
            commit(actionName, std::move(work), mergeKey);
            return result;
        }
    }

Q_SIGNALS:
    // The album's `parts` have changed: by a new step, an undo, a redo or a fresh start. Told
    // once the undo stack stands at the new place, so isModified() already answers for it.
    void changed(xc::AlbumParts parts);
    void filePathChanged();

private:
    friend class AlbumStep;
    void commit(const QString& actionName, AlbumModel after, int mergeKey);
    void show(const AlbumModel& album, AlbumParts parts);
    void tellChanges();
    void bringBack(const AlbumModel& album, AlbumParts parts);

    AlbumModel m_album;
    AlbumParts m_untold;  // shown by a step, not yet told: the stack moves after the step runs
    WorkingFiles m_workingFiles;
    QUndoStack m_undo;
    QString m_filePath;
};

}  // namespace xc

Q_DECLARE_METATYPE(xc::AlbumParts)
