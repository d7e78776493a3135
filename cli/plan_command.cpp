/*
 * Runs the `plan` command: it parses photos, an optional seed and --json, starts a document on the
 * data tree, and imports the photos in one change through importPhotos. It then prints the album's
 * photo rows and template counter. A seed selects a repeatable random source; without one, a
 * clock-based source is used. TerminalProgress receives the import's total and steps and redraws a
 * percentage on stderr only when stderr is a terminal. Usage errors return exitUsage, and a failed
 * workspace or import returns exitFailure.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "core/album_document.h"
#include "core/progress.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"

#include <QJsonArray>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace xc::cli {

namespace {

// A one-line bar on stderr while the import runs, when stderr is a terminal.
class TerminalProgress final : public Progress {
public:
    // Decided once here. When stderr is not a terminal, the counts still accumulate but nothing is
    // printed.
    TerminalProgress() : m_shown(isatty(fileno(stderr))) {}
    ~TerminalProgress() override
    {
        // Ends the line that '\r' kept rewriting, so later output starts afresh. Nothing is
        // written when no total above zero was ever set.
        if (m_shown && m_total > 0)
            std::fputc('\n', stderr);
    }
    void setTotal(int steps) override { m_total = steps; }
    void advance(int steps) override
    {
        m_done += steps;
        // The m_total guard prevents division by zero. Multiplying before dividing keeps integer
        // precision: 3 of 8 steps gives 100*3/8 = 37, shown as " 37%".
        if (m_shown && m_total > 0)
            std::fprintf(stderr, "\r导入相片 %3d%%", 100 * m_done / m_total);
    }

private:
    bool m_shown;
    int m_total = 0, m_done = 0;
};

}  // namespace

int runPlan(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption photos(QStringLiteral("photos"),
                                    QStringLiteral("A photo file, or a folder whose .jpg/.jpeg files are added in name order. "
                                                   "Repeat it, or list more files after it."),
                                    QStringLiteral("FILE|DIR"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the template draws, for a repeatable plan."),
                                  QStringLiteral("N"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    parser.addOptions({photos, seed, json});
    parser.addPositionalArgument(QStringLiteral("FILE|DIR"), QStringLiteral("More photos."), QStringLiteral("[FILE|DIR…]"));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("plan"),
                      QStringLiteral("Starts up on the data tree and imports the photos exactly as the desktop does (probing, "
                                     "automatic template fitting, materialisation, thumbnails, fitting), then prints the photo "
                                     "table with all 22 columns and the group counter. The working files stay in the data tree "
                                     "until the next start."),
                      args, code))
        return code;
    // The --photos values come before the positional ones. photoFilesFrom expands folders into
    // their files.
    const QStringList files = photoFilesFrom(parser.values(photos) + parser.positionalArguments());
    if (files.isEmpty()) {
        printErr(QStringLiteral("plan：没有给出相片（用 --photos FILE|DIR）"));
        return exitUsage;
    }
    bool seedOk = true;
    // Without --seed, the value stays 0 and seedOk stays true; the value is only used when --seed
    // is set. Text that is not an unsigned integer clears seedOk.
    const quint64 seedValue = parser.isSet(seed) ? parser.value(seed).toULongLong(&seedOk) : 0;
    if (!seedOk) {
        printErr(QStringLiteral("plan：--seed 须为整数"));
        return exitUsage;
    }

    // With no workspace, the command returns exitFailure.
    const std::optional<CommandWorkspace> work = workspaceFrom(parser);
    if (!work)
        return exitFailure;
    const Workspace& workspace = work->workspace;
    AlbumDocument document;
    startUpReporting(document, workspace);

    const std::unique_ptr<RandomSource> random = parser.isSet(seed) ? seededRandomSource(seedValue) : clockRandomSource();
    Status imported = Status::success();
    {
        // The inner scope destroys the bar before any error or table is printed, so its closing
        // newline separates the two.
        TerminalProgress progress;
        imported = document
                       .change(QStringLiteral("添加相片"),
                               [&](AlbumModel& album) { return importPhotos(album, workspace, files, progress, *random); })
                       .status();
    }
    if (!imported.ok()) {
        printErr(imported.error());
        return exitFailure;
    }

    const AlbumModel& model = document.album();
    // The JSON form is one object holding the rows and the counter.
    if (parser.isSet(json)) {
        QJsonArray rows;
        for (const PhotoRecord& row : model.photos)
            rows.append(recordToJson(row));
        QJsonObject out;
        out.insert(QStringLiteral("photos"), rows);
        out.insert(QStringLiteral("templateCounter"), model.settings.templateCounter);
        printJson(out);
        return exitOk;
    }
    printOut(recordHeader<PhotoRecord>());
    for (const PhotoRecord& row : model.photos)
        printOut(recordToLine(row));
    // The plain form ends with a tab-separated counter line after the header and one line per
    // photo.
    printOut(QStringLiteral("templateCounter\t") + model.settings.templateCounter);
    return exitOk;
}

}  // namespace xc::cli
