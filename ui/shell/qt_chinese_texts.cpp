#include "ui/shell/qt_chinese_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xc::ui {

namespace {

// The file dialog's type column comes from texts that Qt's Chinese translation file lacks
// ("Folder", "jpg File"); they are given here.
class FileTypeTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QByteArray, QString> texts{
            {"Folder", QStringLiteral("文件夹")},
            {"File Folder", QStringLiteral("文件夹")},
            {"Drive", QStringLiteral("驱动器")},
            {"File", QStringLiteral("文件")},
            {"%1 File", QStringLiteral("%1 文件")},
        };
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return {};
        return texts.value(QByteArray(sourceText));
    }
};

}  // namespace

bool loadQtChineseTexts(QCoreApplication& app)
{
    // Dates and numbers in Qt's windows as a Chinese reader writes them.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QCoreApplication::installTranslator(new FileTypeTexts(&app));
    auto* translator = new QTranslator(&app);
    // "qt_zh_CN" gathers the modules' files (qtbase_zh_CN, …).
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace xc::ui
