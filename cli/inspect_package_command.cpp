/*
 * Decodes one template package and sends the payload to the -o file or, by default, as raw bytes
 * to standard output. The decoder's intermediate layers always go into a QTemporaryDir that is
 * removed when the command returns. Without -o the payload is also written there first and then
 * read back.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "templates/package_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace xc::cli {

int runInspectPackage(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{"o", "output"}, QStringLiteral("Write the payload to OUT (default: standard output)."),
                                    QStringLiteral("OUT"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The package file."));
    int code = exitOk;
    if (!parseCommand(parser, QStringLiteral("inspect package"), QStringLiteral("Decodes one template package (23 layers)."), args, code))
        return code;
    if (parser.positionalArguments().size() != 1) {
        printErr(QStringLiteral("inspect package：需要正好一个文件 FILE"));
        return exitUsage;
    }

    // The decoder writes its intermediate layers as files, as the data tree does.
    QTemporaryDir scratch;
    // Without -o the payload goes into the scratch folder, is copied to stdout below, and is
    // removed along with the folder.
    const QString payloadPath = parser.isSet(output) ? parser.value(output) : scratch.filePath(QStringLiteral("payload"));
    // The layer files are named from the scratch folder's "layer" path, so they disappear with it.
    const Status decoded = decodePackage(parser.positionalArguments().first(), scratch.filePath(QStringLiteral("layer")), payloadPath);
    if (!decoded.ok()) {
        printErr(decoded.error());
        return exitFailure;
    }
    if (!parser.isSet(output)) {
        QFile payload(payloadPath);
        if (!payload.open(QIODevice::ReadOnly)) {
            printErr(QStringLiteral("无法读取解出的内容"));
            return exitFailure;
        }
        const QByteArray bytes = payload.readAll();
        // fwrite passes the bytes through exactly as they are, which suits a binary payload.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return exitOk;
}

}  // namespace xc::cli
