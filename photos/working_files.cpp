/*
 * Rebuilds the working files derived from an album's tables: the photo board thumbnails, the
 * template instance folders with their decoded movie and slot pictures, the closing template and
 * the audio board tiles. Each thumbnail and instance is identified by a SHA-1 key of the inputs it
 * is made from. PhotoFilesRemake compares these keys between a `before` and an `after` album and
 * keeps what is unchanged at its place. It moves the rest into the aside folder under its key,
 * then renames or copies files back wherever `after` wants the same key. Only what is still
 * missing is rendered, spread over the machine's cores; followWorkingFiles installs this as the
 * document's reaction to table changes.
 */
#include "photos/working_files.h"

#include "audio/board_thumbnails.h"
#include "core/album_document.h"
#include "core/album_model.h"
#include "core/file_ops.h"
#include "core/progress.h"
#include "core/workspace.h"
#include "photos/board_thumbnails.h"
#include "photos/photo_crop.h"
#include "photos/photo_fitting.h"
#include "photos/photo_rendering.h"
#include "templates/materialisation.h"
#include "templates/package_codec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace xc {

namespace {

// The parts are joined with U+001F, so ("ab","c") and ("a","bc") give different keys. The result
// is 40 hex characters.
QString digest(const QStringList& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Everything a board thumbnail is made from.
QString thumbnailKey(const AlbumSettings& settings, const PhotoRecord& row)
{
    // The row number is not part of the key, so a photo that moves to another row finds its
    // thumbnail under the same key in the aside folder.
    return digest({row.path, row.width, row.height, settings.thumbCellWidth, settings.thumbCellHeight});
}

// The rows of the album that share one templateFolder, together with the key of everything the
// instance folder's contents depend on.
struct Instance {
    QList<qsizetype> rows;  // in slot order
    QString key;            // everything its movie and slot pictures are made from
};

// The instance folders an album names, by group number.
QHash<QString, Instance> instancesOf(const AlbumModel& album)
{
    // Rows are grouped by their templateFolder string, which is also the group number used in the
    // folder name.
    QHash<QString, Instance> instances;
    for (qsizetype r = 0; r < album.photos.count(); ++r)
        instances[album.photos[r].templateFolder].rows << r;
    const AlbumSettings& s = album.settings;
    for (Instance& instance : instances) {
        // The stable sort keeps table order among equal slot names, so the same album always gives
        // the same row order and key. Slot names compare as strings, which only has to be
        // consistent, not numeric.
        std::stable_sort(instance.rows.begin(), instance.rows.end(),
                         [&](qsizetype a, qsizetype b) { return album.photos[a].slotName < album.photos[b].slotName; });
        // The extension and crop settings and the first row's template package are in every key,
        // so changing any of them makes no instance match its former files.
        QStringList parts{s.ext1, s.ext2, s.landscapeCrop, s.portraitCrop, album.photos[instance.rows.first()].templatePackage};
        for (qsizetype r : instance.rows) {
            const PhotoRecord& row = album.photos[r];
            parts << row.slotName << row.path << row.width << row.height << row.slotWidth << row.slotHeight << row.crop;
        }
        instance.key = digest(parts);
    }
    return instances;
}

// Files put aside keep the name of what they were made from; an instance's movie is named
// without its number there, as the number belongs to the place.
QString asideThumbnail(const Workspace& ws, const QString& key) { return ws.path(paths::asideFiles) + QStringLiteral("t_") + key; }
// The "t_" and "i_" prefixes keep thumbnails and instance folders apart within the one aside
// folder.
QString asideInstance(const Workspace& ws, const QString& key) { return ws.path(paths::asideFiles) + QStringLiteral("i_") + key; }
QString movieName(const AlbumSettings& s, const QString& group) { return instanceMovieName(group, s.ext1); }
// Inside an aside folder the movie carries an empty group, so the folder can return to any group;
// it is renamed on the way out and on the way back.
QString asideMovieName(const AlbumSettings& s) { return instanceMovieName(QString(), s.ext1); }

bool moveOver(const QString& from, const QString& to)
{
    // The target is removed first because QFile::rename does not replace an existing file.
    QFile::remove(to);
    return QFile::rename(from, to);
}

bool moveFolderOver(const Workspace& ws, const QString& from, const QString& to)
{
    // QDir::rename likewise needs a free target. cleanPath drops the trailing separator that
    // instance folder paths carry, as the concatenations below show.
    deleteTree(ws, to);
    return QDir().rename(QDir::cleanPath(from), QDir::cleanPath(to));
}

bool instanceComplete(const AlbumModel& album, const Workspace& ws, const QString& group, const Instance& instance)
{
    // Only existence is checked: the movie and every row's fitted picture must be present, but
    // their contents are taken as right.
    if (!QFileInfo::exists(instanceFolderPath(ws, group) + movieName(album.settings, group)))
        return false;
    return std::all_of(instance.rows.begin(), instance.rows.end(), [&](qsizetype r) {
        return QFileInfo::exists(fittedPhotoPath(ws, album.settings, album.photos[r]));
    });
}

// The numbered entries of a folder ("tp_slt_1_7.bmp", "tp_wjj_7").
QStringList numberedEntries(const QString& folder, const QString& prefix, const QString& suffix, QDir::Filters filters)
{
    // Only digits may stand between the escaped prefix and suffix, so other entries in the same
    // folder are never listed and never deleted.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(prefix) + QStringLiteral("(\\d+)") +
                                     QRegularExpression::escape(suffix) + QStringLiteral("$"));
    QStringList names;
    for (const QString& name : QDir(folder).entryList(filters | QDir::NoDotAndDotDot))
        if (pattern.match(name).hasMatch())
            names << name;
    return names;
}

// What one photo row still needs made.
struct RowWork {
    qsizetype row = 0;
    bool thumbnail = false;
    bool fitted = false;
};

// One decode gives the thumbnail and, for a photo without a crop, the slot picture, exactly as the
// import makes them; a cropped photo's slot picture is made as the crop makes it.
Status makeRowFiles(const AlbumModel& album, const Workspace& ws, const RowWork& work)
{
    const PhotoRecord& row = album.photos[work.row];
    // A crop text that photoCropOf reads as empty counts as no crop.
    const bool cropped = !photoCropOf(row.crop).isEmpty();
    std::optional<RenderedPhoto> rendered;
    // A cropped row that needs only its slot picture is not decoded here, because fittedRowPicture
    // makes that picture from the album.
    if (work.thumbnail || (work.fitted && !cropped)) {
        PhotoRenderRequest request;
        // Both pictures are requested even when only one is needed; renderPhoto decodes once
        // either way.
        request.fit = importFitGeometry(row, album.settings);
        request.thumbnailSize = boardThumbnailSize({row.width.toInt(), row.height.toInt()}, album.settings);
        Result<RenderedPhoto> made = renderPhotoFile(row.path, request);
        if (!made.ok())
            return Status::failure(made.error());
        rendered = std::move(made.value());
    }
    if (work.thumbnail) {
        // Thumbnail files are numbered from 1, so row 0 writes thumbnail number 1.
        if (Status saved = saveBoardThumbnail(rendered->thumbnail, boardThumbnailPath(ws, album.settings, work.row + 1)); !saved.ok())
            return saved;
    }
    if (!work.fitted)
        return Status::success();
    if (!cropped)
        return writeFittedPhoto(rendered->canvas, fittedPhotoPath(ws, album.settings, row));
    const Result<QImage> canvas = fittedRowPicture(album, row);
    if (!canvas.ok())
        return Status::failure(canvas.error());
    return writeFittedPhoto(canvas.value(), fittedPhotoPath(ws, album.settings, row));
}

// Makes the rows' files on every core; returns the first failure in row order.
Status makeRowsFiles(const AlbumModel& album, const Workspace& ws, const std::vector<RowWork>& works, Progress& progress)
{
    // Each work item writes only its own outcome slot, so the threads share no result and need no
    // lock. Scanning in index order then yields the first failure by row.
    std::vector<Status> outcomes(works.size(), Status::success());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    const auto takeOne = [&] {
        // The atomic post-increment hands each index to exactly one thread. An index at or past
        // the end makes that thread stop.
        const std::size_t i = next++;
        if (i >= works.size())
            return false;
        outcomes[i] = makeRowFiles(album, ws, works[i]);
        ++finished;
        return true;
    };
    std::size_t reported = 0;
    // report runs only on the calling thread, so Progress is touched by one thread. It advances by
    // the items finished since the last report, so the total advance equals works.size().
    const auto report = [&] {
        const std::size_t done = finished.load();
        progress.advance(int(done - reported));
        reported = done;
    };
    // The calling thread works too, so helpers are the cores minus one, and never more than the
    // items minus one. With 8 cores and 3 items that gives min(2, 7) = 2 helpers. A
    // hardware_concurrency of 0 counts as one core and gives no helpers.
    const std::size_t helpers =
        std::min<std::size_t>(works.empty() ? 0 : works.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
    {
        // The jthreads join when this block ends, so every item is finished before the final
        // report counts what the helpers completed last.
        std::vector<std::jthread> threads;
        for (std::size_t h = 0; h < helpers; ++h)
            threads.emplace_back([&] { while (takeOne()) {} });
        while (takeOne())
            report();
    }
    report();
    for (const Status& outcome : outcomes)
        if (!outcome.ok())
            return outcome;
    return Status::success();
}

// The photo part. Without `before` every existing file counts as right and unnamed ones are
// deleted; with it, what `before` had at a place `after` keeps the same stays, the rest of it is
// put aside. A failure is kept and the work goes on, so one bad photo or folder costs no other file.
class PhotoFilesRemake {
public:
    // m_works starts with one entry per row of `after`, each needing nothing until the steps of
    // run mark it.
    PhotoFilesRemake(const AlbumModel* before, const AlbumModel& after, const Workspace& ws)
        : m_before(before), m_after(after), m_ws(ws), m_wanted(instancesOf(after)),
          m_had(before ? instancesOf(*before) : QHash<QString, Instance>()), m_works(std::size_t(after.photos.count()))
    {
        for (qsizetype r = 0; r < after.photos.count(); ++r)
            m_works[std::size_t(r)].row = r;
    }

    Status run(Progress& progress)
    {
        // The order matters. findReady must mark the files that stay before putAside moves
        // anything. putAside must move `before`'s files out before removeUnnamed deletes by
        // number. Both must finish before files are brought back into their places.
        findReady();
        if (Status made = makeFolder(m_ws.path(paths::asideFiles)); !made.ok())
            return made;
        if (m_before)
            putAside();
        removeUnnamed();
        bringBackThumbnails();
        bringBackInstances();
        closingTemplate();
        QDir().rmdir(m_ws.path(paths::asideFiles));  // only when empty
        // Rows that got everything back are dropped, so the progress total counts only rows that
        // still render.
        std::erase_if(m_works, [](const RowWork& w) { return !w.thumbnail && !w.fitted; });
        progress.setTotal(int(m_works.size()));
        note(makeRowsFiles(m_after, m_ws, m_works, progress));
        // The result is the first failure noted; every later step still ran.
        return m_failure;
    }

private:
    const AlbumSettings& settings() const { return m_after.settings; }
    qsizetype count() const { return m_after.photos.count(); }
    void note(const Status& status)
    {
        if (m_failure.ok() && !status.ok())
            m_failure = status;
    }

    void findReady()
    {
        for (qsizetype r = 0; r < count(); ++r) {
            m_thumbnailKeys << thumbnailKey(settings(), m_after.photos[r]);
            const QString path = boardThumbnailPath(m_ws, settings(), r + 1);
            // Without `before`, an existing file is taken as right. With it, a thumbnail stays
            // only if `before` had a row at the same index, at the same path under its settings,
            // with the same key. Any other row at that index goes aside.
            const bool same = !m_before || (r < m_before->photos.count() && boardThumbnailPath(m_ws, m_before->settings, r + 1) == path &&
                                            thumbnailKey(m_before->settings, m_before->photos[r]) == m_thumbnailKeys.last());
            m_thumbnailReady << (same && QFileInfo::exists(path));
        }
        for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it) {
            // A group is ready only if `before` had the same group number with the same key and
            // its folder is complete on disk.
            const bool same = !m_before || (m_had.contains(it.key()) && m_had[it.key()].key == it->key);
            if (same && instanceComplete(m_after, m_ws, it.key(), *it))
                m_instanceReady.insert(it.key());
        }
    }

    void putAside()
    {
        const AlbumSettings& was = m_before->settings;
        for (qsizetype r = 0; r < m_before->photos.count(); ++r) {
            const QString path = boardThumbnailPath(m_ws, was, r + 1);
            // Thumbnails of rows past `after`'s row count always go aside, under `before`'s key,
            // as do those not ready at their place.
            if (!(r < count() && m_thumbnailReady[r]) && QFileInfo::exists(path))
                moveOver(path, asideThumbnail(m_ws, thumbnailKey(was, m_before->photos[r])));
        }
        for (auto it = m_had.cbegin(); it != m_had.cend(); ++it) {
            const QString folder = instanceFolderPath(m_ws, it.key());
            // Ready groups stay in place and groups whose folder is already gone have nothing to
            // move.
            if (m_instanceReady.contains(it.key()) || !QFileInfo::exists(folder))
                continue;
            const QString aside = asideInstance(m_ws, it->key);
            if (moveFolderOver(m_ws, folder, aside))
                QFile::rename(aside + QLatin1Char('/') + movieName(was, it.key()), aside + QLatin1Char('/') + asideMovieName(was));
        }
    }

    void removeUnnamed()
    {
        const QString thumbnails = m_ws.path(paths::photoThumbnails);
        const QString prefix = QStringLiteral("tp_slt_1_");
        for (const QString& name : numberedEntries(thumbnails, prefix, settings().ext7, QDir::Files)) {
            // Thumbnails numbered above the row count name no row and are deleted: with 10 rows,
            // number 11 goes. Lower numbers were settled by the earlier steps.
            if (name.mid(prefix.size()).chopped(settings().ext7.size()).toLongLong() > count())
                QFile::remove(thumbnails + name);
        }
        const QString workArea = m_ws.path(paths::templateWorkArea);
        const QString folderPrefix = QStringLiteral("tp_wjj_");
        for (const QString& name : numberedEntries(workArea, folderPrefix, QString(), QDir::Dirs)) {
            // Instance folders whose number is no wanted group are deleted, including any that
            // putAside could not move away.
            if (!m_wanted.contains(name.mid(folderPrefix.size())))
                deleteTree(m_ws, workArea + name);
        }
    }

    // The same key wanted at two places is moved for its last place and copied for the others.
    void bringBackThumbnails()
    {
        // uses counts how many rows that are not ready want each key, so the last one can be
        // recognised below.
        QHash<QString, int> uses;
        for (qsizetype r = 0; r < count(); ++r)
            if (!m_thumbnailReady[r])
                ++uses[m_thumbnailKeys[r]];
        if (uses.isEmpty())
            return;
        if (Status made = makeFolder(m_ws.path(paths::photoThumbnails)); !made.ok())
            return note(made);
        for (qsizetype r = 0; r < count(); ++r) {
            if (m_thumbnailReady[r])
                continue;
            const QString aside = asideThumbnail(m_ws, m_thumbnailKeys[r]);
            const QString path = boardThumbnailPath(m_ws, settings(), r + 1);
            // The last row wanting a key takes the aside file by rename, and earlier ones copy it.
            // With two rows wanting key K, the first copies and the second renames, so the file
            // stays aside until its last use.
            const bool last = --uses[m_thumbnailKeys[r]] == 0;
            // Whatever stands at the place is removed first, so the rename or copy can succeed.
            QFile::remove(path);
            const bool back = QFileInfo::exists(aside) && (last ? QFile::rename(aside, path) : QFile::copy(aside, path));
            // A row that got nothing back is queued for rendering.
            m_works[std::size_t(r)].thumbnail = !back;
        }
    }

    void bringBackInstances()
    {
        QHash<QString, int> uses;
        for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it)
            if (!m_instanceReady.contains(it.key()))
                ++uses[it->key];
        if (uses.isEmpty())
            return;
        if (Status made = makeFolder(m_ws.path(paths::templateWorkArea)); !made.ok())
            return note(made);
        for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it) {
            if (m_instanceReady.contains(it.key()))
                continue;
            const QString folder = instanceFolderPath(m_ws, it.key());
            const QString aside = asideInstance(m_ws, it->key);
            // Folders are not copied, so only the last group wanting a key takes the aside folder.
            // The others decode their movie from the package afresh.
            if (--uses[it->key] == 0 && QFileInfo::exists(aside) && moveFolderOver(m_ws, aside, folder)) {
                QFile::rename(folder + asideMovieName(settings()), folder + movieName(settings(), it.key()));
                continue;
            }
            // When decoding fails the failure is noted and the group's rows are not queued, since
            // their folder has no movie.
            if (Status decoded = decodeMovie(it.key(), *it); !decoded.ok()) {
                note(decoded);
                continue;
            }
            // A freshly decoded folder holds only the movie, so every row of the group needs its
            // slot picture made.
            for (qsizetype r : it->rows)
                m_works[std::size_t(r)].fitted = true;
        }
    }

    Status decodeMovie(const QString& group, const Instance& instance) const
    {
        const QString folder = instanceFolderPath(m_ws, group);
        const QString scratch = m_ws.path(paths::movieScratch);
        // The folder is cleared first so nothing from an earlier instance is left in it.
        deleteTree(m_ws, folder);
        for (const QString& needed : {folder, scratch})
            if (Status made = makeFolder(needed); !made.ok())
                return made;
        // The package is decoded through a scratch file named after the group, into the instance's
        // movie file.
        return decodePackage(m_after.photos[instance.rows.first()].templatePackage, scratch + QStringLiteral("wj_cz_") + group,
                             folder + movieName(settings(), group));
    }

    // The closing template belongs to an album with photos, as the import and "全删" have it.
    void closingTemplate()
    {
        const QString movie = closingMoviePath(m_ws, settings());
        // An album with no photos loses the closing template's whole folder. Otherwise the
        // template is materialised only when its movie is missing.
        if (count() == 0)
            deleteTree(m_ws, QFileInfo(movie).absolutePath());
        else if (!QFileInfo::exists(movie))
            note(materialiseClosingTemplate(m_ws, settings()));
    }

    const AlbumModel* m_before;
    const AlbumModel& m_after;
    const Workspace& m_ws;
    const QHash<QString, Instance> m_wanted;
    const QHash<QString, Instance> m_had;
    QStringList m_thumbnailKeys;     // per row of `after`
    QList<bool> m_thumbnailReady;    // per row of `after`
    QSet<QString> m_instanceReady;   // groups of `after`
    std::vector<RowWork> m_works;    // per row of `after`
    Status m_failure = Status::success();
};

// The photo files are remade first, then the music and lyrics tiles. The first failure wins, but
// the tiles are remade after any failure.
Status remakeAll(const AlbumModel* before, const AlbumModel& after, const Workspace& ws, Progress& progress)
{
    Status photos = PhotoFilesRemake(before, after, ws).run(progress);
    for (const AudioBoard board : {AudioBoard::Music, AudioBoard::Lyrics}) {
        const QStringList names = boardTileNames(after, board);
        // Without `before`, no list is passed and remakeBoardTiles gets a null pointer.
        std::optional<QStringList> shown;
        // Tiles under other names than now show nothing that can be kept.
        if (before)
            shown = before->settings.ext7 == after.settings.ext7
                        ? boardTileNames(*before, board)
                        : QStringList();
        const Status tiles = remakeBoardTiles(ws, after.settings, board, names, shown ? &*shown : nullptr);
        if (photos.ok() && !tiles.ok())
            photos = tiles;
    }
    return photos;
}

}  // namespace

Status remakeWorkingFiles(const AlbumModel& album, const Workspace& workspace, Progress& progress)
{
    return remakeAll(nullptr, album, workspace, progress);
}

Status remakeWorkingFiles(const AlbumModel& before, const AlbumModel& after, const Workspace& workspace, Progress& progress)
{
    return remakeAll(&before, after, workspace, progress);
}

void followWorkingFiles(AlbumDocument& document, const Workspace& workspace, std::function<void(const Status&)> failed)
{
    // The callback captures workspace by reference, so the workspace must outlive the document's
    // use of it. Progress is discarded here.
    document.setWorkingFiles([&workspace, failed = std::move(failed)](const AlbumModel& from, const AlbumModel& to) {
        const Status remade = remakeWorkingFiles(from, to, workspace, noProgress());
        if (!remade.ok() && failed)
            failed(remade);
    });
}

}  // namespace xc
