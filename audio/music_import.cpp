/*
 * Imports songs in two passes. First every file is measured, and a file that fails goes to the
 * refused list without stopping the others. Only then is the model changed: each song gets a row,
 * and completeImport finishes the import from a snapshot of the tables taken before.
 */
#include "audio/music_import.h"

#include "audio/import_completion.h"
#include "audio/imported_file.h"
#include "audio/song_time_key.h"
#include "media/song_pcm_decoder.h"

namespace xc {

QString musicFrameCount(qint64 lengthMs) { return QString::number(lengthMs / 1000 * albumFramesPerSecond); }

ImportReport importMusic(AlbumModel& model, const Workspace& workspace, const QStringList& files, Progress& progress)
{
    ImportReport report;
    QStringList songs;
    QList<qint64> lengths;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Measuring a song without a length header reads all of it: the window stays alive.
        progress.setLabel(QStringLiteral("正在读取音乐… %1 / %2").arg(i + 1).arg(files.size()));
        // The cancel check runs before each file is measured; returning here leaves the model
        // untouched, since nothing has been appended yet.
        if (progress.isCancelled()) {
            report.cancelled = true;
            return report;
        }
        const Result<qint64> length = measureSongLengthMs(files[i]);
        if (!length.ok()) {
            report.refused.append(length.error());
            continue;
        }
        songs << files[i];
        lengths << length.value();
    }
    // When every file was refused the model is left alone and the report carries only the reasons.
    if (songs.isEmpty())
        return report;

    const SongAndLyricsTables before = SongAndLyricsTables::of(model);
    // Only the first songs.size() steps are advanced here; the rest of the total belongs to the
    // progress handed on to completeImport.
    progress.setTotal(int(songs.size() + model.music.count() + songs.size()));
    for (qsizetype i = 0; i < songs.size(); ++i) {
        const ImportedFileNames file = importedFileNames(songs.at(i));
        // The seq is the row's 1-based position as text: with 3 songs already, the first new row
        // gets "4".
        model.music.append(MusicRecord{QString::number(model.music.count() + 1), file.name, file.ext, file.path,
                                       readableTime(lengths.at(i)), musicFrameCount(lengths.at(i)), kw::none,
                                       kw::none});
        progress.advance();
    }

    report.failure = completeImport(model, workspace, AudioBoard::Music, before, progress);
    // The added count is set only when completion succeeds; otherwise it stays zero and the
    // failure is reported.
    if (report.failure.ok())
        report.added = songs.size();
    return report;
}

}  // namespace xc
