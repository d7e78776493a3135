#include "ui/shell/incoming_files.h"

#include "ui/shell/main_window.h"

#include <QApplication>

namespace xc::ui {

namespace {

// How often waiting files look for the moment no other window is open.
constexpr int retryMs = 300;

}  // namespace

void bringToFront(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

IncomingFiles::IncomingFiles(MainWindow& window) : QObject(&window), m_window(&window)
{
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &IncomingFiles::deliverWhenFree);
}

void IncomingFiles::setReady()
{
    m_ready = true;
    deliverWhenFree();
}

void IncomingFiles::receive(const QStringList& files)
{
    if (m_window)
        bringToFront(*m_window);
    m_waiting += files;
    // Not from inside the socket's signal: the import opens a window of its own.
    QTimer::singleShot(0, this, &IncomingFiles::deliverWhenFree);
}

void IncomingFiles::deliverWhenFree()
{
    if (m_waiting.isEmpty() || !m_window) {
        m_retry.stop();
        return;
    }
    if (!m_ready || QApplication::activeModalWidget() != nullptr) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    const QStringList files = std::exchange(m_waiting, {});
    m_window->addFiles(files);
}

}  // namespace xc::ui
