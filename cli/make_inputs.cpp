/*
 * Checks the songs, lyrics and karaoke scripts given to `make` before import, and afterwards binds
 * the kept songs to their lyrics. checkSongInputs first measures each song and records, by
 * command-line position, whether it was kept. Lyrics and karaoke files at that position are then
 * dropped along with it, and each remaining file must read and hold a timed line. Each kept lyrics
 * file records a pair of rows counted among kept files only, and bindAsGiven applies those pairs
 * after import. Karaoke scripts pair by position alone, so once one fails every later one is
 * dropped too.
 */
#include "cli/make_inputs.h"

#include "audio/binding.h"
#include "audio/ksc_reader.h"
#include "audio/lrc_reader.h"
#include "audio/lrc_writer.h"
#include "core/album_document.h"
#include "media/song_pcm_decoder.h"

#include <QDir>

namespace xc::cli {

namespace {

// Why a lyrics or karaoke file cannot be used, or nothing when it can: it must be readable
// and hold at least one timed line.
template <typename Read, typename CountTimed>
std::optional<QString> problemOf(const QString& file, Read read, CountTimed countTimed)
{
    // The reader's own error text is passed up unchanged as the reason.
    const auto lines = read(file);
    if (!lines.ok())
        return lines.error();
    if (countTimed(lines.value()) == 0)
        return QStringLiteral("“%1”中没有带时间的歌词行").arg(QDir::toNativeSeparators(file));
    return std::nullopt;
}

// The rows of an LRC table after its leading row whose tag is a time (an ID tag times nothing).
qsizetype timedLyricLines(const QList<LrcLine>& table)
{
    // Counting always starts at the second row, and std::min keeps an empty table's start at
    // end(). Example: keys "00:01.00", "ar", "00:05.00" count 1, since only the third is both past
    // the first row and a time tag.
    return std::count_if(table.begin() + std::min<qsizetype>(1, table.size()), table.end(),
                         [](const LrcLine& line) { return parseLrcTimeTag(line.key).has_value(); });
}

// Every line of a karaoke script counts as timed, so only a script with no lines is refused by
// this check.
qsizetype scriptLines(const QList<KaraokeLine>& script) { return script.size(); }

}  // namespace

SongInputs checkSongInputs(const QStringList& music, const QStringList& lyrics, const QStringList& karaoke)
{
    SongInputs inputs;
    // The reasons come out in loop order: songs first, then lyrics, then karaoke scripts.
    const auto leaveOut = [&inputs](const QString& what, const QString& why) {
        inputs.leftOut << QStringLiteral("已跳过%1：%2").arg(what, why);
    };
    // Indexed by command-line position, not by kept row: songKept[i] tells whether music[i]
    // survived.
    QList<bool> songKept;
    for (const QString& song : music) {
        const Result<qint64> length = measureSongLengthMs(song);
        songKept << length.ok();
        if (length.ok())
            inputs.music << song;
        else
            leaveOut(QStringLiteral("歌曲"), length.error());
    }
    // A position past the last song has no song to lose, so a file there is never dropped for this
    // reason.
    const auto songLeftOut = [&](qsizetype position) { return position < songKept.size() && !songKept[position]; };
    const auto songName = [&](qsizetype position) { return QDir::toNativeSeparators(music[position]); };

    for (qsizetype position = 0; position < lyrics.size(); ++position) {
        const QString& file = lyrics[position];
        if (songLeftOut(position)) {
            leaveOut(QStringLiteral("歌词"), QStringLiteral("“%1”属于被跳过的歌曲“%2”").arg(QDir::toNativeSeparators(file), songName(position)));
            continue;
        }
        if (const std::optional<QString> problem = problemOf(file, readLrcFile, timedLyricLines)) {
            leaveOut(QStringLiteral("歌词"), *problem);
            continue;
        }
        // Lyrics past the song count are kept but not paired. The song row counts the kept songs
        // before this position, so with songs kept, dropped, kept, lyrics at position 2 pair with
        // song row 1. The lyrics row is the count of lyrics kept so far, taken before the append.
        if (position < songKept.size())
            inputs.lyricsPairs.append({qsizetype(songKept.mid(0, position).count(true)), inputs.lyrics.size()});
        inputs.lyrics << file;
    }

    // Native path of the first unusable script. Once it is set, every later script is refused,
    // because its position would no longer match its song.
    QString brokenScript;
    for (qsizetype position = 0; position < karaoke.size(); ++position) {
        const QString& file = karaoke[position];
        if (songLeftOut(position)) {
            leaveOut(QStringLiteral("卡拉OK歌词"), QStringLiteral("“%1”属于被跳过的歌曲“%2”").arg(QDir::toNativeSeparators(file), songName(position)));
            continue;
        }
        // Checked before reading, so scripts after a broken one are never opened.
        if (!brokenScript.isEmpty()) {
            leaveOut(QStringLiteral("卡拉OK歌词"), QStringLiteral("“%1”排在无法使用的“%2”之后，已对不上它的歌曲")
                                                      .arg(QDir::toNativeSeparators(file), brokenScript));
            continue;
        }
        if (const std::optional<QString> problem = problemOf(file, readKaraokeScript, scriptLines)) {
            leaveOut(QStringLiteral("卡拉OK歌词"), *problem);
            brokenScript = QDir::toNativeSeparators(file);
            continue;
        }
        inputs.karaoke << file;
    }
    return inputs;
}

void bindAsGiven(AlbumDocument& document, const SongInputs& inputs)
{
    // Runs as a single change named 绑定. Existing bindings are cleared first, so the album ends up
    // holding only the command-line pairs.
    document.change(QStringLiteral("绑定"), [&](AlbumModel& album) {
        unbindAll(album);
        for (const auto& [song, lyrics] : inputs.lyricsPairs) {
            // Pairs that point past what the album holds are skipped rather than bound.
            if (song < album.music.count() && lyrics < album.lyrics.count())
                bindSongToLyrics(album, song, lyrics);
        }
    });
}

}  // namespace xc::cli
