/*
 * Holds the command tables and the dispatcher that runs them. topLevelCommands lists what may
 * follow the program name and inspectCommands what may follow "inspect"; runInspect hands the
 * second table back to dispatch, so a sub-command is simply one more dispatch level. dispatch
 * matches args[0] exactly and passes the remaining arguments on.
 */
#include "cli/commands.h"

#include "cli/cli_support.h"

namespace xc::cli {

QList<Command> topLevelCommands()
{
    return {
        {"templates", "Build the template catalogue as start-up does and print it.", runTemplates},
        {"inspect", "Inspect one file: package, movie, photo, song, lrc, ksc, album.", runInspect},
        {"plan", "Import photos as the desktop does and print the photo table.", runPlan},
        {"make", "Make an album: photos, songs, lyrics and text effects into VCD/SVCD/DVD/AVI/MP4 or pictures.", runMake},
        {"album", "Make the album make would render, from the same inputs, and save it as an album file.", runAlbum},
    };
}

QList<Command> inspectCommands()
{
    return {
        {"package", "Decode one template package and write its payload.", runInspectPackage},
        {"photo", "Read photos' headers: decoded and shown size, orientation, EXIF value.", runInspectPhoto},
        {"movie", "Render chosen frames of one template movie to PNG.", runInspectMovie},
        {"song", "Measure songs: length in ms, duration text and frames.", runInspectSong},
        {"lrc", "Read an LRC file into its timed-line table, or find the line at mm:ss.", runInspectLrc},
        {"ksc", "Read a karaoke script: lines, keys, slots and measured groups.", runInspectKsc},
        {"album", "Read an album file: its format, what it holds and the files it misses.", runInspectAlbum},
    };
}

int runInspect(const QStringList& args) { return dispatch(QStringLiteral("xiangce-cli inspect"), inspectCommands(), args); }

int dispatch(const QString& prefix, const QList<Command>& commands, const QStringList& args)
{
    // value(0) gives an empty string when there are no arguments, which counts as asking for help.
    const QString name = args.value(0);
    for (const Command& command : commands) {
        // Names compare case-sensitively and the first match wins; the command receives the
        // arguments after its name.
        if (command.name == name)
            return command.run(args.mid(1));
    }
    // Only an empty name, --help or -h prints the table, to stdout with exitOk; any other
    // unmatched name, e.g. "mak", gets a single error line on stderr and exitUsage.
    const bool askedForHelp = name.isEmpty() || name == QStringLiteral("--help") || name == QStringLiteral("-h");
    QStringList lines{QStringLiteral("Usage: %1 COMMAND [OPTIONS]   (COMMAND --help for its options)").arg(prefix), QString(),
                      QStringLiteral("Commands:")};
    for (const Command& command : commands)
        lines << QStringLiteral("  %1  %2").arg(command.name, -10).arg(command.summary);
    lines << QString() << QStringLiteral("Every command takes --app-dir DIR (default: the folder of xiangce-cli).");
    if (askedForHelp) {
        printOut(lines.join(QLatin1Char('\n')));
        return exitOk;
    }
    printErr(QStringLiteral("%1：没有命令“%2”（%1 --help 列出全部命令）").arg(prefix, name));
    return exitUsage;
}

}  // namespace xc::cli
