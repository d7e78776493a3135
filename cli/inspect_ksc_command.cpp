/*
 * Reads a KSC karaoke script with a style taken from the default karaoke record, where only the
 * font size and script come from the command line. It prints each parsed line and its measured
 * groups as tab-separated text, or as one JSON object with --json. runInspectKsc checks every
 * option before loading, then measures at a fixed 1920x1080 frame. lineToJson carries the same
 * fields as the text rows, under named keys.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "audio/karaoke_script.h"
#include "audio/lyric_styles.h"
#include "core/keywords.h"

#include <QJsonArray>
#include <QJsonObject>

namespace xc::cli {

namespace {

QJsonObject lineToJson(const KaraokeLine& line)
{
    QJsonArray groups;
    for (const KaraokeGroup& group : line.groups) {
        groups.append(QJsonObject{{"text", group.text},
                                  {"frames", group.frames},
                                  {"width", group.width},
                                  {"cumulativeWidth", group.cumulativeWidth},
                                  {"pixelsPerFrame", group.pixelsPerFrame}});
    }
    return QJsonObject{{"start", line.start},         {"end", line.end},     {"text", line.text},
                       {"timing", line.timing},       {"appear", line.appearKey}, {"hide", line.hideKey},
                       {"scroll", line.scrollKey},    {"slot", line.slot},   {"processed", line.processedText},
                       {"groups", groups}};
}

}  // namespace

int runInspectKsc(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print {\"lines\": [{…, \"groups\": […]}]}."));
    // The parser fills in "25" when the option is absent, so value(fontSize) always has text for
    // toInt to read.
    const QCommandLineOption fontSize(QStringLiteral("font-size"),
                                      QStringLiteral("The style's font size; widths are measured at the video's karaoke size for it (default 25)."),
                                      QStringLiteral("N"), QStringLiteral("25"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Characters shown: jianti (simplified, default) or fanti (traditional)."),
                                    QStringLiteral("jianti|fanti"), kw::scriptSimplified);
    parser.addOption(json);
    parser.addOption(fontSize);
    parser.addOption(script);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The KSC karaoke script."));
    // When parseCommand returns false, the command ends with whatever status it left in code.
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("inspect ksc"),
                      QStringLiteral("Reads a karaoke script as the render does: lines, keys, slots and measured groups."), args, code))
        return code;
    if (parser.positionalArguments().size() != 1) {
        printErr(QStringLiteral("inspect ksc：需要正好一个文件 FILE"));
        return exitUsage;
    }
    bool sizeOk = false;
    // toInt fails on text such as "12px". The range check also turns away zero, negatives and
    // sizes above 1000, so "0" and "2000" both end as usage errors.
    const int size = parser.value(fontSize).toInt(&sizeOk);
    if (!sizeOk || size <= 0 || size > 1000) {
        printErr(QStringLiteral("inspect ksc：--font-size 须为正数，不能是“%1”").arg(parser.value(fontSize)));
        return exitUsage;
    }
    // The comparison is exact, so only the two keyword values pass and a spelling such as "Fanti"
    // is rejected.
    if (parser.value(script) != kw::scriptSimplified && parser.value(script) != kw::scriptTraditional) {
        printErr(QStringLiteral("inspect ksc：--script 须为 jianti 或 fanti，不能是“%1”").arg(parser.value(script)));
        return exitUsage;
    }

    // Starting from the default karaoke style keeps every other style field at its default. The
    // size is stored back as text.
    KaraokeStyleRecord row;
    applyDefaultKaraokeStyle(row);
    row.fontSize = QString::number(size);
    row.script = parser.value(script);
    const Result<QList<KaraokeLine>> lines =
        loadKaraokeScript(parser.positionalArguments().first(), karaokeStyleFor(row, QSize(1920, 1080)));
    // A load failure concerns the file or its content, not the command line, so it returns
    // exitFailure rather than exitUsage.
    if (!lines.ok()) {
        printErr(lines.error());
        return exitFailure;
    }

    if (parser.isSet(json)) {
        QJsonArray array;
        for (const KaraokeLine& line : lines.value())
            array.append(lineToJson(line));
        printJson(QJsonObject{{"lines", array}});
        return exitOk;
    }
    for (const KaraokeLine& line : lines.value()) {
        // Prints one row per line in the same field order as lineToJson, then one indented row per
        // group. A tab inside a field would shift the columns after it.
        printOut(QStringList{line.start, line.end, line.text, line.timing, line.appearKey, line.hideKey, line.scrollKey,
                             line.slot, line.processedText}
                     .join(QLatin1Char('\t')));
        for (const KaraokeGroup& group : line.groups) {
            printOut(QStringLiteral("  %1\t%2 frames\twidth %3\tcumulative %4\t%5 px/frame")
                         .arg(group.text)
                         .arg(group.frames)
                         .arg(group.width)
                         .arg(group.cumulativeWidth)
                         .arg(group.pixelsPerFrame));
        }
    }
    return exitOk;
}

}  // namespace xc::cli
