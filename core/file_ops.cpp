/*
 * Deletes, makes, renames and swaps folders of the data tree, and lets several folders be emptied
 * in a way that can still be undone. deleteTree first checks that the workspace contains the path,
 * then deleteTreeInside recurses, removing links and files as entries and descending only into
 * real folders. FolderEmptying parks each folder under parkingName and records it in m_emptied.
 * commit deletes the parked copies, while restore, also run by the destructor, deletes each remade
 * folder and renames its parked copy back, newest first. The Status wrappers turn false results
 * into failures carrying folderNotCreatedMessage.
 */
#include "core/file_ops.h"

#include "core/failure_reasons.h"
#include "core/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace xc {

namespace {

// Together these give ensureFolder at most 20 tries, with 100 ms sleeps between them, so about two
// seconds before it gives up.
constexpr int folderAttempts = 20;
constexpr int folderRetryMs = 100;

void deleteTreeInside(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link, even one to a folder, is removed as an entry here, so the recursion never walks
        // through it.
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.absoluteFilePath());
        else
            deleteTreeInside(entry.absoluteFilePath());
    }
    // Fails quietly when something inside could not be deleted, leaving the folder with whatever
    // remains.
    QDir().rmdir(folder);
}

}  // namespace

void deleteTree(const Workspace& workspace, const QString& folder)
{
    const QFileInfo info(folder);
    if (!workspace.containsPath(info.absoluteFilePath()))
        return;
    if (info.isSymLink()) {
        QFile::remove(info.absoluteFilePath());
        return;
    }
    if (info.isDir())
        deleteTreeInside(info.absoluteFilePath());
}

bool ensureFolder(const QString& folder)
{
    for (int attempt = 0; attempt < folderAttempts; ++attempt) {
        // An existing folder is accepted before mkpath is tried.
        if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
            return true;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        QThread::msleep(folderRetryMs);
    }
    // One last look after the final sleep, which catches a folder that appeared meanwhile.
    return QFileInfo(folder).isDir();
}

bool wipeAndRecreate(const Workspace& workspace, const QString& folder)
{
    deleteTree(workspace, folder);
    return ensureFolder(folder);
}

Status makeFolder(const QString& folder)
{
    return ensureFolder(folder) ? Status::success() : Status::failure(folderNotCreatedMessage(folder));
}

Status recreateFolder(const Workspace& workspace, const QString& folder)
{
    return wipeAndRecreate(workspace, folder) ? Status::success() : Status::failure(folderNotCreatedMessage(folder));
}

Status fileNotWritten(const QString& path)
{
    return Status::failure(QStringLiteral("无法写入文件：%1（%2）").arg(QDir::toNativeSeparators(path), writeFailureText(path)));
}

bool renameIfExists(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(from))
        return false;
    return QDir().rename(from, to);
}

void swapNames(const QString& a, const QString& b, const QString& parking)
{
    renameIfExists(a, parking);
    renameIfExists(b, a);
    renameIfExists(parking, b);
}

namespace {

// cleanPath drops a trailing slash, so "data/photos/" parks as "data/photos_aside".
QString parkingName(const QString& folder) { return QDir::cleanPath(folder) + QStringLiteral("_aside"); }

}  // namespace

FolderEmptying::~FolderEmptying() { restore(); }

Status FolderEmptying::empty(const QString& folder)
{
    const QString parked = parkingName(folder);
    // Cleared first so the rename below has a free target.
    deleteTree(m_workspace, parked);  // left by a run that stopped halfway
    // A folder that did not exist is still recorded and made; restore later deletes it and finds
    // no parked copy to bring back.
    if (QFileInfo::exists(folder) && !QDir().rename(QDir::cleanPath(folder), parked)) {
        // Also undoes every folder this object emptied earlier.
        restore();
        return Status::failure(folderNotCreatedMessage(folder));
    }
    // Recorded before makeFolder, so a failure there still renames the parked folder back.
    m_emptied.append(folder);
    if (Status made = makeFolder(folder); !made.ok()) {
        restore();
        return made;
    }
    return Status::success();
}

void FolderEmptying::commit()
{
    for (const QString& folder : std::as_const(m_emptied))
        deleteTree(m_workspace, parkingName(folder));
    m_emptied.clear();
}

void FolderEmptying::restore()
{
    while (!m_emptied.isEmpty()) {
        // takeLast undoes folders in the reverse of the order they were emptied.
        const QString folder = m_emptied.takeLast();
        deleteTree(m_workspace, folder);
        renameIfExists(parkingName(folder), folder);
    }
}

QString folderNotCreatedMessage(const QString& folder)
{
    return QStringLiteral("无法创建文件夹：%1（%2）").arg(QDir::toNativeSeparators(folder), writeFailureText(folder));
}

}  // namespace xc
