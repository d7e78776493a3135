/*
 * Imports lyrics files into the album. Each readable file becomes a lyrics row, bound to no music,
 * with the default lyric style. completeImport then pairs rows and redraws the lyrics board. If
 * that fails, the tables are restored and nothing is reported as added.
 */
#include "audio/lyrics_import.h"

#include "audio/import_completion.h"
#include "audio/imported_file.h"
#include "audio/lyric_styles.h"

#include <QFile>

namespace xc {

ImportReport importLyrics(AlbumModel& model, const Workspace& workspace, const QStringList& chosen, Progress& progress)
{
    ImportReport report;
    const QStringList files = readableFiles(chosen, QStringLiteral("歌词文件"), report.refused);
    if (files.isEmpty())
        return report;

    // The snapshot is taken before any row is appended, so a restore removes this import's rows.
    const SongAndLyricsTables before = SongAndLyricsTables::of(model);
    // The total counts each file twice plus the existing lyrics rows. This loop advances only one
    // step per file.
    progress.setTotal(int(files.size() + model.lyrics.count() + files.size()));
    for (const QString& file : files) {
        const ImportedFileNames names = importedFileNames(file);
        LyricsRecord row;
        row.seq = QString::number(model.lyrics.count() + 1);
        row.name = names.name;
        row.ext = names.ext;
        row.path = names.path;
        row.musicKey = kw::none;
        row.musicName = kw::none;
        applyDefaultLyricStyle(row);
        model.lyrics.append(row);
        progress.advance();
    }

    report.failure = completeImport(model, workspace, AudioBoard::Lyrics, before, progress);
    if (!report.failure.ok())
        return report;
    // These two workspace images are removed only after a successful import.
    for (const QString& stale : {QStringLiteral("smxcwjj/tp_0/tp_slt_1_0.png"), QStringLiteral("smxcwjj/tp_0/tp_slt_1_1.png")})
        QFile::remove(workspace.path(stale));
    report.added = files.size();
    return report;
}

}  // namespace xc
