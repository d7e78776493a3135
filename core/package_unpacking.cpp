/*
 * Unpacks an album package, a zip read with libzip, into a folder so that either every entry
 * arrives or the folder is left as it was. listEntries reads and checks every entry, and
 * theAlbumFile requires exactly one album file at the top. The total declared size is then
 * compared with the free space. Entries are extracted into a hidden temporary folder inside the
 * target and then moved into place with renames that never replace anything. Helpers throw Fault,
 * which unpackAlbumPackage turns into a refusal message. Folders this call created on the way are
 * removed again on failure.
 */
#include "core/package_unpacking.h"

#include "core/album_file.h"
#include "core/zip_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace xc {

namespace {

// index addresses the entry in the archive. size is the declared uncompressed size, used both for
// the free-space check and as a cap while extracting.
struct Entry {
    zip_uint64_t index;
    QString name;  // without a trailing "/"
    bool folder;
    qint64 size;
};

// Thrown by the helpers and caught only in unpackAlbumPackage, where what becomes the reason in
// refusal.
struct Fault {
    QString what;
};

QString refusal(const QString& package, const QString& why)
{
    return QStringLiteral("无法打开相册包“%1”：%2").arg(QDir::toNativeSeparators(package), why);
}

// A name that stays inside the folder it is unpacked into, on this system and any other.
bool isSafeName(const QString& name)
{
    // Rejects names such as "C:x", which another system could read as a drive.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A backslash is refused because another system could take it as a separator.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || drive.match(name).hasMatch())
        return false;
    // Empty parts catch "a//b". Dot parts catch "a/../b" and "./a", so no part can climb out.
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// Every entry, checked; throws the first fault found.
QList<Entry> listEntries(zip_t* za)
{
    QList<Entry> entries;
    QSet<QString> files, folders;
    // libzip returns -1 on error. The loop then runs zero times, and the package later fails in
    // theAlbumFile for having no album file.
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t stat;
        if (zip_stat_index(za, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            throw Fault{QStringLiteral("第 %1 项无法读取（%2）").arg(i + 1).arg(zipErrorText(za))};
        QString name = QString::fromUtf8(stat.name);
        const QString shown = QStringLiteral("“%1”").arg(name);
        // Zip folder entries end in "/". The slash is chopped so the names compare with the
        // parents of file names.
        const bool folder = name.endsWith(QLatin1Char('/'));
        if (folder)
            name.chop(1);
        if (!isSafeName(name))
            throw Fault{shown + QStringLiteral("会写到解包文件夹以外，为安全起见不予解包")};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Only entries made on Unix carry a file mode, in the upper 16 bits of the external
        // attributes; entries from other systems are not checked here.
        if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            const mode_t type = (attributes >> 16) & S_IFMT;
            // A type of 0 means none was recorded and is allowed. A link or device entry is
            // refused, as is a folder entry whose mode says otherwise.
            if (type != 0 && type != (folder ? S_IFDIR : S_IFREG))
                throw Fault{shown + QStringLiteral("是链接或特殊文件，为安全起见不予解包")};
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            throw Fault{shown + QStringLiteral("已加密")};
        if (folder) {
            folders.insert(name);
        } else {
            // A second file of one name would also fail later at the NewOnly open.
            if (files.contains(name))
                throw Fault{shown + QStringLiteral("在包中出现了两次")};
            files.insert(name);
        }
        // Every folder on the way, so that a file and a folder of one name are told.
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0; slash = name.indexOf(QLatin1Char('/'), slash + 1))
            folders.insert(name.left(slash));
        entries.append({index, name, folder, qint64(stat.size)});
    }
    // Done after the loop, since a folder may be listed before or after a file of the same name.
    for (const QString& name : files) {
        if (folders.contains(name))
            throw Fault{QStringLiteral("“%1”在包中既是文件又是文件夹").arg(name)};
    }
    return entries;
}

QString theAlbumFile(const QList<Entry>& entries)
{
    QStringList albums;
    for (const Entry& entry : entries) {
        if (!entry.folder && QFileInfo(entry.name).suffix().compare(albumFileSuffix, Qt::CaseInsensitive) == 0)
            albums << entry.name;
    }
    if (albums.isEmpty())
        throw Fault{QStringLiteral("包中没有相册文件")};
    if (albums.size() > 1)
        throw Fault{QStringLiteral("包中有不止一个相册文件（%1）").arg(albums.join(QStringLiteral("、")))};
    // Required at the top so that destination plus albumName is the album file's path.
    if (albums.first().contains(QLatin1Char('/')))
        throw Fault{QStringLiteral("相册文件“%1”不在包的最上层").arg(albums.first())};
    return albums.first();
}

QString sizeText(qint64 bytes)
{
    // Example: 1572864 bytes gives "1.5 MB".
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

// Whether anything, even a dangling link, has this path.
bool taken(const QString& path)
{
    struct stat info;
    // lstat does not follow links, so a dangling link still counts as taken.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Renames without ever replacing what is at `to`.
bool moveNew(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    // With RENAME_NOREPLACE an existing target makes the call fail instead of being overwritten.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the no-replace rename: the check and the rename are then two steps.
    return errno == EINVAL && !taken(to) && std::rename(source.constData(), target.constData()) == 0;
}

// The folder the package goes into: `folder` itself, or a new one inside it named after the
// package when a name of the package is taken there.
QString destinationIn(const QString& folder, const QList<Entry>& entries, const QString& packagePath)
{
    QSet<QString> tops;
    for (const Entry& entry : entries)
        tops.insert(entry.name.section(QLatin1Char('/'), 0, 0));
    const QDir dir(folder);
    // No top-level name clashes, so the package goes straight into the folder.
    if (std::none_of(tops.begin(), tops.end(), [&](const QString& top) { return taken(dir.filePath(top)); }))
        return folder;
    const QString stem = QFileInfo(packagePath).completeBaseName();
    const QString base = stem.isEmpty() || !isSafeName(stem) ? QStringLiteral("album") : stem;
    QString candidate = dir.filePath(base);
    // Example: "trip", then "trip (2)", "trip (3)", until one is free.
    for (int n = 2; taken(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2)").arg(base).arg(n));
    return candidate;
}

void extract(zip_t* za, const Entry& entry, const QString& path, Progress& progress)
{
    if (entry.folder) {
        if (!QDir().mkpath(path))
            throw Fault{QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(path))};
        return;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Fault{QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))};
    // Closes the archive entry on every way out, including a throw.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(za, entry.index, 0), &zip_fclose);
    if (!in)
        throw Fault{QStringLiteral("“%1”无法读取（%2）").arg(entry.name, zipErrorText(za))};
    QFile out(path);
    // NewOnly refuses a file that already exists.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Fault{QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), out.errorString())};
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        // Checked once per 256 KiB chunk. The thrown Fault makes the caller remove the staging
        // folder.
        if (progress.isCancelled())
            throw Fault{QStringLiteral("已取消")};
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0)
            throw Fault{QStringLiteral("“%1”已损坏（%2）").arg(entry.name, QString::fromLocal8Bit(zip_file_strerror(in.get())))};
        if (got == 0)
            break;
        written += got;
        // The free space was measured against the sizes the package declares.
        if (written > entry.size)
            throw Fault{QStringLiteral("“%1”比包中记录的大小更大，包已损坏").arg(entry.name)};
        if (out.write(buffer.constData(), got) != got)
            throw Fault{QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), out.errorString())};
    }
    if (!out.flush())
        throw Fault{QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), out.errorString())};
}

// The nearest folder on the way to `path` that exists (the one whose disk takes the files).
QString existingAncestor(QString path)
{
    path = QFileInfo(path).absoluteFilePath();
    // Climbs toward the root until a folder exists, stopping at the root.
    while (!QFileInfo(path).isDir() && path != QDir::rootPath())
        path = QFileInfo(path).absolutePath();
    return path;
}

}  // namespace

Result<QString> unpackAlbumPackage(const QString& packagePath, const QString& folder, Progress& progress)
{
    // The target may not exist yet, so free space is measured on the disk of its nearest existing
    // ancestor.
    return unpackAlbumPackage(packagePath, folder, QStorageInfo(existingAncestor(folder)).bytesAvailable(), progress);
}

Result<QString> unpackAlbumPackage(const QString& packagePath, const QString& folder, qint64 freeBytes, Progress& progress)
{
    using R = Result<QString>;
    if (!QFileInfo(packagePath).isFile())
        return R::failure(refusal(packagePath, QStringLiteral("文件不存在")));
    int code = 0;
    ZipHandle archive(zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return R::failure(refusal(packagePath, QStringLiteral("不是完整的相册包（%1）").arg(zipOpenErrorText(code))));
    zip_t* za = archive.get();

    QList<Entry> entries;
    QString albumName;
    try {
        entries = listEntries(za);
        albumName = theAlbumFile(entries);
    } catch (const Fault& fault) {
        return R::failure(refusal(packagePath, fault.what));
    }
    qint64 total = 0;
    for (const Entry& entry : entries)
        total += entry.size;
    // Compares declared uncompressed sizes; extract refuses any entry that grows past its size.
    if (total > freeBytes)
        return R::failure(refusal(packagePath, QStringLiteral("解包需要 %1，而“%2”所在的磁盘只剩 %3")
                                                   .arg(sizeText(total), QDir::toNativeSeparators(folder), sizeText(std::max<qint64>(freeBytes, 0)))));

    // What this call makes is removed again on failure: the hidden folder, and the folders on
    // the way to `folder` that were missing.
    const QString absoluteFolder = QFileInfo(folder).absoluteFilePath();
    QString madeFolder;
    // Ends at the topmost missing folder. With /x existing and /x/a/b wanted, madeFolder is /x/a;
    // it stays empty when the target exists.
    for (QString path = absoluteFolder; !taken(path); path = QFileInfo(path).absolutePath())
        madeFolder = path;
    if (!QFileInfo(absoluteFolder).isDir() && !QDir().mkpath(absoluteFolder))
        return R::failure(refusal(packagePath, QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(absoluteFolder))));
    const auto removeMade = [&] {
        if (!madeFolder.isEmpty())
            QDir(madeFolder).removeRecursively();
    };
    // Chosen before the staging folder exists, so that folder's own name never counts as a clash.
    const QString destination = destinationIn(absoluteFolder, entries, packagePath);
    // Kept inside the target so the final moves are renames on the same file system.
    QTemporaryDir staging(absoluteFolder + QStringLiteral("/.xcpack-XXXXXX"));
    if (!staging.isValid()) {
        removeMade();
        return R::failure(refusal(packagePath, QStringLiteral("无法在“%1”中写入：%2").arg(QDir::toNativeSeparators(absoluteFolder), staging.errorString())));
    }

    // The total is the entry count, and advance is called once per entry.
    progress.setTotal(int(entries.size()));
    progress.setLabel(QStringLiteral("正在解包 %1 个文件…").arg(entries.size()));
    try {
        for (const Entry& entry : entries) {
            extract(za, entry, staging.filePath(entry.name), progress);
            progress.advance();
        }
    } catch (const Fault& fault) {
        staging.remove();
        removeMade();
        return R::failure(refusal(packagePath, fault.what));
    }

    // Into place: the hidden folder becomes the new folder, or its contents move one by one
    // (their names are free, checked above) and move back should one fail.
    if (destination != absoluteFolder) {
        // destinationIn found this name free, and the no-replace rename still guards against it
        // being taken since.
        if (!moveNew(staging.path(), destination)) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            staging.remove();
            return R::failure(refusal(packagePath, QStringLiteral("无法建立“%1”：%2").arg(QDir::toNativeSeparators(destination), why)));
        }
        // The folder now lives at destination, so the temporary folder must not remove anything on
        // destruction.
        staging.setAutoRemove(false);
    } else {
        // Hidden and System are included so dot files from the package move too.
        const QStringList tops = QDir(staging.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QStringList moved;
        for (const QString& top : tops) {
            if (!moveNew(staging.filePath(top), QDir(destination).filePath(top))) {
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                // Moves back what already moved, so nothing of the package stays in the folder.
                for (const QString& back : moved)
                    moveNew(QDir(destination).filePath(back), staging.filePath(back));
                staging.remove();
                removeMade();
                return R::failure(refusal(packagePath, QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(QDir(destination).filePath(top)), why)));
            }
            moved << top;
        }
    }
    // Example: ".../trip (2)/trip.album" when the package went into a new folder.
    return R::success(QDir(destination).filePath(albumName));
}

}  // namespace xc
