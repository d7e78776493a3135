/*
 * Edits the album's karaoke table. Imports add one row per readable script with the default
 * karaoke style, deletions remove rows and renumber the rest, and the manager's list is built from
 * the rows. Sequence numbers are 1-based strings kept in table order.
 */
#include "audio/karaoke_rows.h"

#include "audio/imported_file.h"
#include "audio/lyric_styles.h"

#include <algorithm>

namespace xc {

namespace {

QString usedText(const QString& flag) { return flag == kw::flagTrue ? QStringLiteral("使用") : QStringLiteral("无"); }

}  // namespace

ImportReport importKaraokeScripts(AlbumModel& model, const QStringList& chosen)
{
    ImportReport report;
    const QStringList files = readableFiles(chosen, QStringLiteral("卡拉OK歌词文件"), report.refused);
    for (const QString& file : files) {
        const ImportedFileNames names = importedFileNames(file);
        KaraokeStyleRecord row;
        // The count is taken at each append, so a batch continues the numbering: with 2 rows,
        // three files get 3, 4 and 5.
        row.seq = QString::number(model.karaoke.count() + 1);
        row.name = names.name;
        row.path = names.path;
        applyDefaultKaraokeStyle(row);
        model.karaoke.append(row);
    }
    report.added = files.size();
    return report;
}

QString deleteKaraokeRows(AlbumModel& model, QList<qsizetype> rows)
{
    // Sorting and dropping duplicates, then removing from the highest index down, keeps the lower
    // indices valid: {3, 1, 3} removes 3, then 1.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        // Indices outside the table are skipped without notice.
        if (*row >= 0 && *row < model.karaoke.count())
            model.karaoke.remove(*row);
    }
    // The remaining rows get consecutive numbers again after the gaps left by removal.
    renumberSeq(model.karaoke);
    return QStringLiteral("卡拉OK歌词已经删除！");
}

QString deleteAllKaraokeRows(AlbumModel& model)
{
    model.karaoke.clear();
    return QStringLiteral("导入的卡拉OK歌词已全部删除！");
}

ListViewRows karaokeManagerRows(const AlbumModel& model)
{
    ListViewRows rows;
    for (qsizetype i = 0; i < model.karaoke.count(); ++i) {
        const KaraokeStyleRecord& row = model.karaoke[i];
        // The first column is the row's position plus one, not its stored seq.
        rows << QStringList{QString::number(i + 1), row.name, row.colorName, row.highlightColorName, row.fontName,
                            row.fontSize, usedText(row.bold), usedText(row.italic), usedText(row.underline), row.path,
                            row.script == kw::scriptTraditional ? QStringLiteral("繁体") : QStringLiteral("简体")};
    }
    return rows;
}

}  // namespace xc
