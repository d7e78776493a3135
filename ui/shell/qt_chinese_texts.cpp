#include "ui/shell/qt_chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xc::ui {

bool loadQtChineseTexts(QCoreApplication& app)
{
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
