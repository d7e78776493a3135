#pragma once

#include "core/import_report.h"
#include "core/progress.h"
#include "ui/shell/framed_dialog.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace xc::ui {

// The small window that shows an import's progress ("添加相片", "添加音乐", "添加歌词"): one bar, a
// line saying what is being done, and "取消". The job runs once the window is on screen and the
// window closes itself at its end. "取消", the close button and Escape ask the job to stop at the
// next file; a cancelled import leaves the album as it was before it.
class ImportWindow : public FramedDialog, public Progress {
    Q_OBJECT
public:
    using Job = std::function<ImportReport(Progress&)>;

    // Shows the window modally over `parent`, runs `job` in it and returns the job's report.
    static ImportReport run(QWidget* parent, const Job& job, const QString& caption = QStringLiteral("添加相片"));

    ImportWindow(const Job& job, const QString& caption, QWidget* parent = nullptr);
    const ImportReport& report() const { return m_report; }
    QPushButton* cancelButton() const { return m_cancel; }

    void setTotal(int steps) override;
    void advance(int steps = 1) override;
    void setLabel(const QString& text) override;
    bool isCancelled() const override { return m_cancelRequested; }

public Q_SLOTS:
    void reject() override;

private:
    void runJob();
    void finishBar();

    Job m_job;
    QProgressBar* m_bar;
    QLabel* m_label;
    QPushButton* m_cancel;
    ImportReport m_report;
    bool m_running = false;
    bool m_cancelRequested = false;
};

}  // namespace xc::ui
