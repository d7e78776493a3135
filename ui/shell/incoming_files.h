#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace xc::ui {

class MainWindow;

// Files handed over by a second start of the program. The main window comes to the front at
// once; the files are added as if dropped on it, but only while no other window of the program
// is open (an import, a render or a question must finish first, so nothing runs inside it).
class IncomingFiles : public QObject {
    Q_OBJECT
public:
    explicit IncomingFiles(MainWindow& window);

    // Until the album is ready (start-up done), files wait.
    void setReady();
    void receive(const QStringList& files);

    const QStringList& waiting() const { return m_waiting; }

private:
    void deliverWhenFree();

    QPointer<MainWindow> m_window;
    QStringList m_waiting;
    QTimer m_retry;
    bool m_ready = false;
};

// Brings `window` to the front: shown, not minimised, raised and active, with the window the
// user must answer first (if any) above it.
void bringToFront(QWidget& window);

}  // namespace xc::ui
