/*
 * Reads an LRC file into a table of timed lines. It either prints the whole table as key and text,
 * or finds the single line shown at a given mm:ss key. The options are checked before the file is
 * read, so a malformed --at is a usage error even when the file cannot be read.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "audio/lrc_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace xc::cli {

int runInspectLrc(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print {\"lines\": [{key, text}]} (with --at: {key, text})."));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("Print the line shown at this song time key (exit code 1 when none is found)."),
                                QStringLiteral("mm:ss"));
    parser.addOption(json);
    parser.addOption(at);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The LRC file."));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("inspect lrc"),
                      QStringLiteral("Reads an LRC file into the timed-line table, or finds the line for a song time key."), args,
                      code))
        return code;
    if (parser.positionalArguments().size() != 1) {
        printErr(QStringLiteral("inspect lrc：需要正好一个文件 FILE"));
        return exitUsage;
    }
    // The key must be exactly two digits, a colon and two digits. "01:05" passes, while "1:05" and
    // "01:05.5" do not; seconds such as "01:75" are not rejected here.
    static const QRegularExpression timeKey(QStringLiteral("^\\d\\d:\\d\\d$"));
    if (parser.isSet(at) && !timeKey.match(parser.value(at)).hasMatch()) {
        printErr(QStringLiteral("inspect lrc：--at 须为歌曲时间 分:秒（mm:ss），不能是“%1”").arg(parser.value(at)));
        return exitUsage;
    }

    const Result<QList<LrcLine>> table = readLrcFile(parser.positionalArguments().first());
    if (!table.ok()) {
        printErr(table.error());
        return exitFailure;
    }

    if (parser.isSet(at)) {
        // When no line is shown at the key, the command prints nothing, not even JSON, and ends
        // with exitFailure. A script can tell the two cases apart by the exit code alone.
        const std::optional<QString> text = findLrcLine(table.value(), parser.value(at));
        if (!text)
            return exitFailure;
        if (parser.isSet(json))
            printOut(QString::fromUtf8(QJsonDocument(QJsonObject{{"key", parser.value(at)}, {"text", *text}}).toJson(QJsonDocument::Compact)));
        else
            printOut(*text);
        return exitOk;
    }

    if (parser.isSet(json)) {
        QJsonArray lines;
        for (const LrcLine& line : table.value())
            lines.append(QJsonObject{{"key", line.key}, {"text", line.text}});
        printJson(QJsonObject{{"lines", lines}});
    } else {
        for (const LrcLine& line : table.value())
            printOut(line.key + QLatin1Char('\t') + line.text);
    }
    return exitOk;
}

}  // namespace xc::cli
