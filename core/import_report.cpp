#include "core/import_report.h"

namespace xc {

namespace {

// A notice longer than this many files would not fit on the screen; the rest are counted.
constexpr qsizetype listedFiles = 12;

}  // namespace

QString ImportReport::notice() const
{
    if (!failure.ok())
        return failure.error();
    if (cancelled || refused.isEmpty())
        return {};
    QStringList lines;
    lines << (added > 0 ? QStringLiteral("已添加 %1 个文件。以下 %2 个文件无法添加：").arg(added).arg(refused.size())
                        : QStringLiteral("以下 %1 个文件无法添加：").arg(refused.size()));
    for (qsizetype i = 0; i < std::min(listedFiles, refused.size()); ++i)
        lines << QStringLiteral("• ") + refused[i];
    if (refused.size() > listedFiles)
        lines << QStringLiteral("……另有 %1 个文件无法添加。").arg(refused.size() - listedFiles);
    return lines.join(QLatin1Char('\n'));
}

Status ImportReport::status() const
{
    const QString text = notice();
    return text.isEmpty() ? Status::success() : Status::failure(text);
}

}  // namespace xc
