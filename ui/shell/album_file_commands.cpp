/*
 * File commands of the main window: save, save as, pack, open, unpack and open a package, new,
 * recovered and recent albums, and the title text. Saving writes the document's album and marks
 * its undo stack clean. Every command that swaps the album ends in replaceAlbum, which remakes
 * working files in a progress window before startFrom. Commands that drop the current album settle
 * unsaved changes first. The document's file path, its clean state and the recent list are the
 * state these commands share.
 */
#include "ui/shell/album_file_commands.h"

#include "core/album_document.h"
#include "core/album_file.h"
#include "core/album_opening.h"
#include "core/album_package.h"
#include "core/missing_files.h"
#include "core/package_unpacking.h"
#include "core/progress.h"
#include "photos/missing_files_skipping.h"
#include "photos/working_files.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/import_window.h"
#include "ui/shell/missing_files_window.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace xc::ui {

// Either suffix matches in any letter case; a name without a suffix never matches.
bool opensAsAlbum(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(albumFileSuffix, Qt::CaseInsensitive) == 0 || suffix.compare(albumPackageSuffix, Qt::CaseInsensitive) == 0;
}

AlbumFileCommands::AlbumFileCommands(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, RandomSource& random,
                                     QWidget* window)
    : QObject(window), m_document(document), m_workspace(workspace), m_dialogs(dialogs), m_random(random), m_window(window)
{
}

bool AlbumFileCommands::save()
{
    // An album that was never saved has no path, so saving falls back to asking for one.
    return m_document.filePath().isEmpty() ? saveAs() : saveTo(m_document.filePath());
}

bool AlbumFileCommands::saveAs()
{
    const QString path = askTarget(QStringLiteral("另存为"), albumFileFilter, albumFileSuffix);
    // False both when the user cancels and when writing fails.
    return !path.isEmpty() && saveTo(path);
}

QString AlbumFileCommands::askTarget(const QString& caption, const QString& filter, const QString& suffix)
{
    QString path = m_dialogs.saveFile(m_window, caption, filter);
    if (path.isEmpty())
        return {};
    // A name not ending in the suffix gets it appended: with suffix x, trip becomes trip.x and
    // trip.txt becomes trip.txt.x.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    // Made absolute so it compares with the document's path, which these commands store in
    // absolute form.
    path = QFileInfo(path).absoluteFilePath();
    // The dialog does not ask about an existing file; another one there is not lost unasked.
    if (path != m_document.filePath() && QFileInfo::exists(path)
        && !m_dialogs.confirm(m_window, caption, QStringLiteral("文件已存在，要替换它吗？\n") + path, QStringLiteral("替换")))
        return {};
    return path;
}

void AlbumFileCommands::pack()
{
    const QString path = askTarget(QStringLiteral("打包相册"), albumPackageFilter, albumPackageSuffix);
    if (path.isEmpty())
        return;
    // The package is written inside the progress window; a cancelled run is not recorded as a
    // failure.
    const ImportReport packed = ImportWindow::run(
        m_window,
        [&](Progress& progress) {
            ImportReport report;
            const Status written = writeAlbumPackage(m_document.album(), path, progress);
            report.cancelled = progress.isCancelled();
            if (!report.cancelled)
                report.failure = written;
            return report;
        },
        QStringLiteral("打包相册"));
    // A cancelled pack shows no message.
    if (packed.cancelled)
        return;
    m_dialogs.message(m_window, packed.failure.ok() ? QStringLiteral("相册已打包，相片、音乐和歌词都在包里：\n%1\n"
                                                                     "在另一台电脑上用“打开相册”打开它即可。")
                                                          .arg(QDir::toNativeSeparators(path))
                                                    : packed.failure.error());
}

bool AlbumFileCommands::saveTo(const QString& path)
{
    // On failure the document keeps its old path and modified state.
    if (const Status written = writeAlbumFile(m_document.album(), path); !written.ok()) {
        m_dialogs.message(m_window, written.error());
        return false;
    }
    m_document.setFilePath(path);
    // Marks the current undo position as the saved one.
    m_document.undoStack().setClean();
    m_recent.add(path);
    return true;
}

void AlbumFileCommands::open()
{
    if (!settleUnsavedChanges())
        return;
    // Only the first chosen file is opened.
    const QStringList chosen = m_dialogs.openFiles(m_window, QStringLiteral("打开相册"), albumOpenFilter, QString());
    if (!chosen.isEmpty())
        open(chosen.first());
}

void AlbumFileCommands::open(const QString& path)
{
    if (QFileInfo(path).suffix().compare(albumPackageSuffix, Qt::CaseInsensitive) == 0) {
        openPackage(path);
        return;
    }
    const Result<AlbumFileContents> read = readAlbumFileContents(path);
    if (!read.ok()) {
        m_dialogs.message(m_window, read.error());
        return;
    }
    AlbumFileCheck check(read.value(), path);
    // Records whether the missing-files window was shown, which also decides the changed-files
    // notice below.
    const bool asked = !check.missing().isEmpty();
    LeaveOutMissing leaveOut = LeaveOutMissing::No;
    if (asked) {
        MissingFilesWindow window(check, m_dialogs, m_window);
        // Leaving the window without accepting opens nothing and keeps the current album.
        if (window.exec() != QDialog::Accepted)
            return;
        if (window.skipped())
            leaveOut = LeaveOutMissing::Yes;
    }
    // The path is stored absolute, matching the paths askTarget produces.
    const QList<ReferencedFile> leftOut = replaceAlbum(albumOverThisRun(check.album(), m_document.album()),
                                                       QFileInfo(path).absoluteFilePath(), QStringLiteral("打开相册"), leaveOut);
    // The album on screen is no longer the one in the file until it is saved.
    if (check.foundElsewhere() || !leftOut.isEmpty())
        m_document.undoStack().resetClean();
    if (!leftOut.isEmpty())
        m_dialogs.message(m_window, leftOutMessage(leftOut));
    // The window listed the changed files with the missing ones.
    if (!asked && !check.changed().isEmpty())
        m_dialogs.message(m_window, changedFilesNotice(check.changed()));
}

void AlbumFileCommands::openPackage(const QString& path)
{
    const QFileInfo package(path);
    const QString folder = m_dialogs.chooseTargetFolder(m_window, QStringLiteral("把相册包解包到文件夹"),
                                                  package.absoluteDir().filePath(package.completeBaseName()));
    if (folder.isEmpty())
        return;
    // Stays empty if the job never ran, which is treated like a cancel.
    std::optional<Result<QString>> unpacked;
    const ImportReport run = ImportWindow::run(
        m_window,
        [&](Progress& progress) {
            unpacked = unpackAlbumPackage(path, folder, progress);
            ImportReport report;
            report.cancelled = progress.isCancelled();
            return report;
        },
        QStringLiteral("打开相册"));
    if (run.cancelled || !unpacked)
        return;
    if (!unpacked->ok()) {
        m_dialogs.message(m_window, unpacked->error());
        return;
    }
    const QString albumFile = unpacked->value();
    // An album file outside the chosen folder means the unpacker picked a new folder, and the user
    // is told where.
    if (QFileInfo(albumFile).absolutePath() != QFileInfo(folder).absoluteFilePath())
        m_dialogs.message(m_window, QStringLiteral("文件夹“%1”中已有同名的文件，为了不替换它们，相册包解包到了新文件夹“%2”。")
                                        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(QFileInfo(albumFile).absolutePath())));
    // Opens the unpacked album file like any other, including the missing-files check.
    open(albumFile);
}

void AlbumFileCommands::newAlbum()
{
    if (!settleUnsavedChanges())
        return;
    // A new album has no path, so nothing is added to the recent list.
    replaceAlbum(albumOverThisRun(AlbumModel(), m_document.album()), QString(), QStringLiteral("新建相册"));
}

Status AlbumFileCommands::openRecovered(const AlbumModel& album)
{
    replaceAlbum(albumOverThisRun(album, m_document.album()), QString(), QStringLiteral("恢复相册"));
    // Always reports success.
    return Status::success();
}

QList<ReferencedFile> AlbumFileCommands::replaceAlbum(AlbumModel album, const QString& path, const QString& caption,
                                                     LeaveOutMissing leaveOut)
{
    // The boards draw from the working files, so they are made before the document changes.
    // Files are named by row, so the ones of the album on screen are put aside, not taken as
    // the new album's.
    QList<ReferencedFile> leftOut;
    const ImportReport made = ImportWindow::run(
        m_window,
        [&](Progress& progress) {
            ImportReport report;
            report.failure = remakeWorkingFiles(m_document.album(), album, m_workspace, progress);
            if (leaveOut == LeaveOutMissing::Yes) {
                // The rows leave as deletions take them, with their working files; what failed
                // above for want of their files is then gone, and only other faults remain.
                leftOut = leaveOutMissingFiles(album, m_workspace, m_random);
                report.failure = remakeWorkingFiles(album, m_workspace, noProgress());
            }
            return report;
        },
        caption);
    // The album is moved in after the progress window has closed and is not used after this.
    m_document.startFrom(std::move(album));
    m_document.setFilePath(path);
    if (!path.isEmpty())
        m_recent.add(path);
    // Whatever the import report has to say is shown after the album is on screen.
    if (const QString notice = made.notice(); !notice.isEmpty())
        m_dialogs.message(m_window, notice);
    // Rows removed for missing files; empty unless leaveOut was Yes.
    return leftOut;
}

void AlbumFileCommands::openRecent(const QString& path)
{
    if (!settleUnsavedChanges())
        return;
    // A recent entry that is no longer a file is dropped from the list instead of opened.
    if (!QFileInfo(path).isFile()) {
        m_dialogs.message(m_window, QStringLiteral("相册文件“%1”已不在原来的位置，已从最近打开的相册中去掉。").arg(QDir::toNativeSeparators(path)));
        m_recent.remove(path);
        return;
    }
    open(path);
}

bool AlbumFileCommands::settleUnsavedChanges()
{
    if (!m_document.isModified())
        return true;
    switch (m_dialogs.askToSave(m_window)) {
    // Saving can itself be cancelled in the save-as dialog, and that cancels the command too.
    case SaveChoice::Save: return save();
    case SaveChoice::Discard: return true;
    case SaveChoice::Cancel: break;
    }
    // Cancel keeps the current album and stops the command.
    return false;
}

QString AlbumFileCommands::title() const
{
    const QString name =
        m_document.filePath().isEmpty() ? QStringLiteral("未命名相册") : QFileInfo(m_document.filePath()).completeBaseName();
    // A modified album saved as trip.x reads trip *.
    return name + (m_document.isModified() ? QStringLiteral(" *") : QString());
}

}  // namespace xc::ui
