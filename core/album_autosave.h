#pragma once

#include "core/album_document.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <memory>

namespace xc {

class Status;

// Keeps a recovery copy of the document's unsaved album in this run's recovery file, so a crash
// loses at most a minute of work. The copy of the album is taken on the UI thread (its tables
// are shared, so that costs little) and written on a worker, so the window never waits for the
// disk. The file goes when the album becomes saved and on discard().
class AlbumAutosave : public QObject {
    Q_OBJECT
public:
    AlbumAutosave(AlbumDocument& document, const QString& folder, QObject* parent = nullptr);
    ~AlbumAutosave() override;  // waits for a write under way; leaves the file (an unclean end)

    // After an ordinary change the copy is written within `regular`; after a change of the
    // photos or the templates (an import, a refill: much work to lose) within `bulk`.
    void setDelays(std::chrono::milliseconds regular, std::chrono::milliseconds bulk);

    const QString& recoveryPath() const { return m_path; }

    // `file`, a recovery file of an ended run whose album the document now holds (opened, then
    // marked unsaved with undoStack().resetClean()), is removed once this run's own copy, due
    // soon, is on disk, or when the album is saved or discarded.
    void supersede(const QString& file);

    // The program ends cleanly: no more copies, and the recovery file goes.
    void discard();

Q_SIGNALS:
    void written();
    void failed(const QString& message);

private:
    void schedule(std::chrono::milliseconds within);
    void write();
    void writeFinished(const Status& status);
    void removeFiles();

    AlbumDocument& m_document;
    QString m_folder;
    QString m_path;
    QString m_superseded;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    QThreadPool m_writer;
    std::chrono::milliseconds m_regular{60000};
    std::chrono::milliseconds m_bulk{2000};
    bool m_writing = false;
    bool m_writeAgain = false;
    bool m_stopped = false;
};

}  // namespace xc
