#pragma once

#include "ui/tools/tool_windows.h"

#include <QStringList>

namespace xc::test {

// Notes which tool window a command opened, and the photo it was opened on.
class RecordingToolWindows : public ui::ToolWindows {
public:
    QStringList opened;  // "photoCropping 0", "templateManager", …
    void photoCropping(const ui::ToolContext& context) override
    {
        opened.append(QStringLiteral("photoCropping %1").arg(context.selectedPhoto));
    }
    void templateManager(const ui::ToolContext&) override { note("templateManager"); }
    void lyricsMaker(const ui::ToolContext&) override { note("lyricsMaker"); }
    void pictureEffects(const ui::ToolContext&) override { note("pictureEffects"); }
    void introVideo(const ui::ToolContext&) override { note("introVideo"); }

private:
    void note(const char* name) { opened.append(QString::fromLatin1(name)); }
};

}  // namespace xc::test
