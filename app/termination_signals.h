#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace xc::app {

// Turns SIGTERM (logout, shutdown), SIGHUP (a closed terminal) and SIGINT (Ctrl-C) into a Qt
// signal delivered by the event loop, where cleaning up is safe: the handler only writes the
// signal's number into a pipe that a socket notifier watches. One per program.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace xc::app
