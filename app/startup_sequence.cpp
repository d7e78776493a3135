#include "app/startup_sequence.h"

#include "app/termination_signals.h"

#include "core/album_autosave.h"
#include "core/album_document.h"
#include "core/album_recovery.h"
#include "core/file_ops.h"
#include "core/instance_channel.h"
#include "core/run_folder.h"
#include "core/single_instance.h"
#include "core/workspace.h"
#include "photos/random_source.h"
#include "photos/working_files.h"
#include "render/staged_output.h"
#include "templates/startup.h"
#include "ui/shell/album_file_commands.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/incoming_files.h"
#include "ui/shell/main_layout.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_chinese_texts.h"
#include "ui/shell/recovery_offer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace xc::app {

namespace {

// What start-up has to tell the user; empty when all is well.
QStringList startupNotices(const StartupReport& report)
{
    QStringList notices;
    if (!report.catalogue.notice().isEmpty())
        notices.append(report.catalogue.notice());
    for (const QString& folder : report.foldersNotCreated)
        notices.append(folderNotCreatedMessage(folder));
    return notices;
}

}  // namespace

int runDesktop(QApplication& app, const StartupOptions& options, SingleInstanceGuard& instance)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!ui::loadQtChineseTexts(app))
        qWarning("Qt's Chinese translations are missing: its dialogs stay in English");
    AlbumDocument document;
    ui::Dialogs dialogs;
    // Working files go to this run's own folder, so an installed copy (its data read-only) works
    // and runs beside another run of the program lose nothing.
    Result<std::unique_ptr<RunFolder>> run = RunFolder::create();
    if (!run.ok()) {
        dialogs.message(nullptr, run.error());
        return 1;
    }
    const Workspace workspace(options.appDir.isEmpty() ? Workspace::installedDataDir() : options.appDir, run.value()->path());
    // Logout, shutdown or a closed terminal: what this run wrote goes, then the program ends at
    // once, since a render or a modal window may be running below this point.
    const TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, [&run, &instance](int signal) {
        StagedOutput::abandonAll();
        run.value().reset();
        instance.release();
        std::_Exit(128 + signal);
    });
    const std::unique_ptr<RandomSource> random = clockRandomSource();
    // A copy of the unsaved album for the next start, should this run not end cleanly.
    AlbumAutosave autosave(document, recoveryFolder());
    QObject::connect(&autosave, &AlbumAutosave::failed, [](const QString& why) { qWarning("%s", qUtf8Printable(why)); });

    ui::MainWindow window(document, workspace, dialogs, *random);
    // Undo and redo bring the rows' working files back with them; a photo gone since is named.
    followWorkingFiles(document, workspace, [&dialogs, &window](const Status& failed) { dialogs.message(&window, failed.error()); });
    // Files of a second start arrive here; they wait until the album is ready.
    auto* incoming = new ui::IncomingFiles(window);
    InstanceChannel channel;
    QObject::connect(&channel, &InstanceChannel::filesArrived, incoming, &ui::IncomingFiles::receive);
    if (!channel.listen())
        qWarning("second starts cannot hand files over: %s", qUtf8Printable(InstanceChannel::socketPath()));
    QObject::connect(&window, &ui::MainWindow::exitFinished, &app, [&app, &autosave] {
        autosave.discard();
        app.exit(0);
    });
    window.applyLayout(ui::layoutKeyword::start);
    window.show();

    int exitCode = -1;
    // The album is made ready once the window is on screen, so the user sees the program at once.
    QTimer::singleShot(0, &window, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The album the program starts from is not a change of it: nothing to undo, nothing unsaved.
        AlbumModel album;
        const StartupReport report = startUp(album, workspace);
        document.startFrom(std::move(album));
        QApplication::restoreOverrideCursor();
        const QStringList notices = startupNotices(report);
        if (report.catalogue.usableTemplates == 0) {
            dialogs.message(&window, (notices + QStringList{QStringLiteral("没有可以使用的模板文件，本软件无法运行！")})
                                         .join(QStringLiteral("\n\n")));
            exitCode = 1;
            app.exit(exitCode);
            return;
        }
        if (options.quitWhenReady) {
            std::printf("ready after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            app.exit(0);
            return;
        }
        for (const QString& notice : notices)
            dialogs.message(&window, notice);
        // An album a run that ended without saving left behind is offered before anything else.
        ui::offerRecovery(&window, dialogs, document, autosave,
                          [&window](const AlbumModel& album) { return window.albumFiles().openRecovered(album); },
                          recoveryFolder());
        if (!options.files.isEmpty())
            window.addFiles(options.files);
        incoming->setReady();
    });
    const int code = app.exec();
    return exitCode >= 0 ? exitCode : code;
}

}  // namespace xc::app
