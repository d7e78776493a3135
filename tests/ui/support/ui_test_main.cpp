#include "ui/shell/theme.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef XC_TEST_SCALE_FACTOR
    // Every window on a screen of this many device pixels per pixel.
    qputenv("QT_SCALE_FACTOR", XC_TEST_SCALE_FACTOR);
#endif
    // The windows remember recent albums and keep recovery copies in the user's folders; a test
    // run keeps its own.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    xc::ui::applyTheme(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
