#include "ui/shell/folder_opener.h"

#include "tests/ui/support/recording_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// The opener program the desktop provides is put on PATH as a test says: none at all, one that
// finds no file manager (xdg-open's code 3), or one that opens the folder.
class OpenerOnPath {
public:
    explicit OpenerOnPath(const char* script) : m_path(qgetenv("PATH"))
    {
        if (script != nullptr) {
            QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
            opener.open(QIODevice::WriteOnly);
            opener.write(QByteArray("#!/bin/sh\n") + script + "\n");
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_bin.path().toLocal8Bit());
    }
    ~OpenerOnPath() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

TEST(FolderOpener, WithoutAFileManagerTheNoticeGivesThePath)
{
    QTemporaryDir output;
    const QString folder = output.filePath(QStringLiteral("相册 输出"));
    QDir().mkpath(folder);
    const QList<std::pair<const char*, bool>> cases{
        {nullptr, false},                    // no opener program at all
        {"exit 3", false},                   // the opener finds no file manager
        {"exit 4", false},                   // the file manager failed
        {"test -d \"$1\" && exit 0", true},  // a file manager took the folder
    };
    for (const auto& [script, opens] : cases) {
        SCOPED_TRACE(script != nullptr ? script : "none");
        test::RecordingDialogs dialogs;
        {
            const OpenerOnPath opener(script);
            EXPECT_EQ(openFolder(nullptr, dialogs, folder), opens);
        }
        if (opens) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("\n\n") + folder)) << dialogs.messages[0].toStdString();
        }
    }
}

}  // namespace
}  // namespace xc::ui
