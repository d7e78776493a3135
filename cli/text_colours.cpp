/*
 * Turns colour text typed on the command line into the album's stored name and value, and lists
 * the accepted names for help. typedColour first tries #rrggbb, then matches the words table by
 * album, Chinese or English name, then a few other English spellings. Names resolve through
 * colourValueOfName, so a table entry it does not know yields no colour.
 */
#include "cli/text_colours.h"

#include "core/colour_names.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace xc::cli {

namespace {

// The everyday names of the album's colours, in its order.
struct ColourWords {
    const char* albumName;
    const char* chinese;
    const char* english;
};
// The table order is also the order of the help listing.
constexpr std::array<ColourWords, 20> words{{
    {"clBlack", "黑色", "black"},      {"clMaroon", "栗色", "maroon"},      {"clGreen", "绿色", "green"},
    {"clOlive", "橄榄色", "olive"},    {"clNavy", "藏青色", "navy"},        {"clPurple", "紫色", "purple"},
    {"clTeal", "蓝绿色", "teal"},      {"clGray", "灰色", "gray"},          {"clSilver", "银色", "silver"},
    {"clRed", "红色", "red"},          {"clLime", "亮绿色", "lime"},        {"clYellow", "黄色", "yellow"},
    {"clBlue", "蓝色", "blue"},        {"clFuchsia", "洋红色", "fuchsia"},  {"clAqua", "青色", "aqua"},
    {"clWhite", "白色", "white"},      {"clMoneyGreen", "钱绿色", "moneygreen"}, {"clSkyBlue", "天蓝色", "skyblue"},
    {"clCream", "奶油色", "cream"},    {"clMedGray", "中灰色", "medgray"},
}};

std::optional<TypedColour> named(const char* albumName)
{
    const QString name = QString::fromLatin1(albumName);
    const std::optional<quint32> value = colourValueOfName(name);
    // No colour when the name has no value in the album's colour names.
    return value ? std::optional<TypedColour>(TypedColour{name, *value}) : std::nullopt;
}

}  // namespace

std::optional<TypedColour> typedColour(const QString& typed)
{
    const QString text = typed.trimmed();
    // Exactly six hex digits after '#', checked after trimming spaces, so "#fff" and "#ff000000"
    // are refused.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (hex.match(text).hasMatch()) {
        const quint32 value = colourValueOf(QColor(text));
        // A value the album has a name for is stored under that name; otherwise the text is stored
        // lower-cased, e.g. "#A0B1C2" becomes "#a0b1c2".
        const QString name = colourNameOfValue(value);
        return TypedColour{name.isEmpty() ? text.toLower() : name, value};
    }
    for (const ColourWords& colour : words) {
        // Chinese names must match exactly, while album and English names ignore case, so "CLRED"
        // and "Red" both match.
        if (text.compare(QLatin1String(colour.albumName), Qt::CaseInsensitive) == 0 || text == QString::fromUtf8(colour.chinese)
            || text.compare(QLatin1String(colour.english), Qt::CaseInsensitive) == 0)
            return named(colour.albumName);
    }
    // English spellings people also use.
    const QString lower = text.toLower();
    // These spellings are tried only after the table, and map onto the table's own names.
    if (lower == QLatin1String("grey"))
        return named("clGray");
    if (lower == QLatin1String("cyan"))
        return named("clAqua");
    if (lower == QLatin1String("magenta"))
        return named("clFuchsia");
    return std::nullopt;
}

QString typedColourNames()
{
    QStringList entries;
    for (const ColourWords& colour : words)
        entries << QStringLiteral("%1 %2 %3").arg(QLatin1String(colour.albumName), QString::fromUtf8(colour.chinese), QLatin1String(colour.english));
    // Each entry reads "album Chinese English", with entries separated by a comma and a space.
    return entries.join(QStringLiteral(", "));
}

}  // namespace xc::cli
