#pragma once

#include "core/album_references.h"
#include "core/recent_albums.h"
#include "core/result.h"

#include <QObject>
#include <QString>

class QWidget;

namespace xc {
class AlbumDocument;
struct AlbumModel;
class RandomSource;
class Workspace;
}  // namespace xc

namespace xc::ui {

class Dialogs;

inline const QString albumFileFilter = QStringLiteral("相册文件|*.xcalbum");
inline const QString albumOpenFilter = QStringLiteral("相册文件和相册包|*.xcalbum;*.xcpack");
inline const QString albumPackageFilter = QStringLiteral("相册包|*.xcpack");

// Album files and album packages: both open as 打开相册 opens a file.
bool opensAsAlbum(const QString& path);

// 新建相册, 打开相册, 保存相册, 另存为 and 打包相册: moves the document to and from album files and
// packages, makes the working files an opened album needs, and asks before unsaved changes would
// be lost. An album whose files are not where they were asks first whether to look for them or
// skip them.
class AlbumFileCommands : public QObject {
    Q_OBJECT
public:
    AlbumFileCommands(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, RandomSource& random, QWidget* window);

    // True when the album is on disk afterwards.
    bool save();
    bool saveAs();
    // Writes the album with all its files into one package file it asks for, showing progress,
    // and tells where the package is.
    void pack();
    // Asks for a file, then opens it.
    void open();
    // An album that cannot be read is told and the album on screen stays as it was. A package is
    // first unpacked into a folder the user chooses (a new one named after the package, beside
    // it, unless changed). Files found elsewhere or skipped leave the opened album unsaved: it
    // differs from its file.
    void open(const QString& path);
    void newAlbum();
    // An album read elsewhere (a run's recovered copy) opened as 打开相册 opens a file, with no
    // file of its own; a working file that cannot be made is told.
    Status openRecovered(const AlbumModel& album);
    // The albums last opened or saved, newest first, for the 相册 menu.
    QStringList recentAlbums() const { return m_recent.paths(); }
    // Opens one of them after settling unsaved changes; one that is gone is told and forgotten.
    void openRecent(const QString& path);
    // Before the album is left: false when the user cancels or the asked-for save fails.
    bool settleUnsavedChanges();
    // The album's name with a mark while it has unsaved changes.
    QString title() const;

private:
    // Asks for the file to write, with `suffix` added when missing; empty when the user cancels
    // or keeps another file of that name.
    QString askTarget(const QString& caption, const QString& filter, const QString& suffix);
    bool saveTo(const QString& path);
    void openPackage(const QString& path);
    enum class LeaveOutMissing { No, Yes };
    // Returns what was left out.
    QList<ReferencedFile> replaceAlbum(AlbumModel album, const QString& path, const QString& caption,
                                       LeaveOutMissing leaveOut = LeaveOutMissing::No);

    AlbumDocument& m_document;
    const Workspace& m_workspace;
    Dialogs& m_dialogs;
    RandomSource& m_random;
    QWidget* m_window;
    RecentAlbums m_recent;
};

}  // namespace xc::ui
