/*
 * Turns a lyrics file's raw bytes into lines of text. The decoder is chosen by byte-order mark;
 * without one, strict UTF-8 is tried and GB18030 is the fallback. The text is then split on any
 * line terminator, and a file that cannot be opened becomes a failure naming the path and the
 * reason.
 */
#include "audio/lyrics_text_decoding.h"

#include "core/failure_reasons.h"

#include <QFile>
#include <QStringDecoder>

namespace xc {

QString decodeLyricsText(const QByteArray& bytes)
{
    // QStringDecoder skips the byte-order mark it was created for.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);

    // Decoding strictly as UTF-8 first lets hasError tell whether the bytes are really UTF-8
    // before the GB18030 fallback is tried.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder gb18030("GB18030");
    // GB18030 may be unavailable in this Qt build; the UTF-8 result is then returned, replacement
    // characters and all.
    if (!gb18030.isValid())
        return asUtf8;
    return gb18030.decode(bytes);
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        // A CR LF pair counts as one break, and a lone CR or LF is a break too, so "a\r\n\nb"
        // gives "a", "", "b".
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no terminator, and adds no empty entry after a trailing one:
    // "a\n" gives just "a", and empty text gives an empty list.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

Result<QStringList> readLyricsTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QStringList>::failure(QStringLiteral("无法读取歌词文件：%1（%2）").arg(path, readFailureText(path, file.errorString())));
    return Result<QStringList>::success(splitTextLines(decodeLyricsText(file.readAll())));
}

}  // namespace xc
