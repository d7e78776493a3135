/*
 * Gives every command the same start. parseCommand adds --help and --app-dir to the command's
 * parser and says whether to go on. workspaceFrom pairs a fresh run folder with the data tree, and
 * startUpReporting fills a document as desktop start-up does. All messages go through printOut and
 * printErr, which write UTF-8 bytes and a newline straight to the C streams.
 */
#include "cli/cli_support.h"

#include "core/album_document.h"
#include "core/file_ops.h"
#include "photos/working_files.h"
#include "templates/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace xc::cli {

namespace {

// One shared object: parseCommand adds it to every parser and workspaceFrom queries that same
// object.
const QCommandLineOption appDirOption(QStringList{"app-dir"}, "Program folder holding the data tree (default: the folder of xiangce-cli).", "DIR");

// "o" gives "-o", "output" gives "--output".
QString dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// The parser's own error text is English; its three kinds are said here, the option named as typed.
QString parserErrorInChinese(const QCommandLineParser& parser)
{
    // Unknown options are reported first, named without dashes by the parser, so dashed adds them
    // back.
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("没有选项 %1").arg(dashed(parser.unknownOptionNames().first()));
    // Captures the text between the first pair of single quotes, e.g. "--output" from "Missing
    // value after '--output'."; any other error is returned in English untouched.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QString error = parser.errorText();
    const QString option = quoted.match(error).captured(1);
    if (error.startsWith(QLatin1String("Missing value after")))
        return QStringLiteral("选项 %1 后面缺少值").arg(option);
    if (error.startsWith(QLatin1String("Unexpected value after")))
        return QStringLiteral("选项 %1 不带值").arg(option);
    return error;
}

}  // namespace

bool parseCommand(QCommandLineParser& parser, const QString& command, const QString& description,
                  const QStringList& args, int& exitCode)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addOption(appDirOption);
    QStringList argv = args;
    // The parser skips the first element as the program name, so `args` can begin with the first
    // option.
    argv.prepend(QStringLiteral("xiangce-cli ") + command);
    if (!parser.parse(argv)) {
        printErr(QStringLiteral("xiangce-cli %1：%2（--help 列出全部选项）").arg(command, parserErrorInChinese(parser)));
        exitCode = exitUsage;
        return false;
    }
    // Help is honoured only after a successful parse; returning false with exitOk tells the caller
    // to stop quietly.
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(parser.helpText());
        exitCode = exitOk;
        return false;
    }
    return true;
}

std::optional<CommandWorkspace> workspaceFrom(const QCommandLineParser& parser)
{
    Result<std::unique_ptr<RunFolder>> run = RunFolder::create();
    if (!run.ok()) {
        printErr(run.error());
        return std::nullopt;
    }
    // --app-dir, when given, overrides the installed data folder.
    const QString data = parser.isSet(appDirOption) ? parser.value(appDirOption) : Workspace::installedDataDir();
    Workspace workspace(data, run.value()->path());
    // The Workspace gets only the run folder's path, so the CommandWorkspace owning the folder
    // must outlive any use of the workspace.
    return CommandWorkspace{std::move(run.value()), std::move(workspace)};
}

void reportLeftOutTemplates(const QStringList& leftOut)
{
    for (const QString& line : leftOut)
        printErr(QStringLiteral("模板已忽略：") + line);
}

void startUpReporting(AlbumDocument& document, const Workspace& workspace)
{
    // startUp fills a local album, the document then takes it, and only then are its working files
    // followed, each failure printed as it happens.
    AlbumModel album;
    const StartupReport startup = startUp(album, workspace);
    document.startFrom(std::move(album));
    followWorkingFiles(document, workspace, [](const Status& failed) { printErr(failed.error()); });
    reportLeftOutTemplates(startup.catalogue.leftOut);
    for (const QString& folder : startup.foldersNotCreated)
        printErr(folderNotCreatedMessage(folder));
}

QStringList photoFilesFrom(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        // Anything that is not a folder, even a path that does not exist, is added unchecked as an
        // absolute path.
        if (!info.isDir()) {
            files << info.absoluteFilePath();
            continue;
        }
        QStringList names = QDir(argument).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files);
        // Folders are not searched recursively, and std::sort on QString orders by UTF-16 code
        // unit, so "B.jpg" comes before "a.jpg".
        std::sort(names.begin(), names.end());
        for (const QString& name : names)
            files << QDir(info.absoluteFilePath()).filePath(name);
    }
    return files;
}

void printJson(const QJsonObject& object)
{
    // trimmed drops the newline toJson ends with, since printOut adds its own.
    printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).trimmed());
}

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void printErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

}  // namespace xc::cli
