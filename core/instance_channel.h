#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace xc {

// The line between a second start of the program and the copy already running: the second copy
// hands over the files it was started with (a file manager's "open with") over a local socket
// beside the single-instance lock, private to the user, and leaves; the running copy adds them
// as if dropped and comes to the front.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // `folder` defaults to the folder of the single-instance lock.
    explicit InstanceChannel(const QString& folder = QString(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // The running copy's end; call only while holding the single-instance lock (a socket a
    // crashed copy left is taken over). False when the socket cannot be made.
    bool listen();

    // The second copy's end: delivers `files` (absolute paths; empty: only "come to the front").
    // Retries for up to `waitMs`, since the running copy may still be starting; false when no
    // copy took them.
    static bool send(const QStringList& files, const QString& folder = QString(), int waitMs = 5000);

    static QString socketPath(const QString& folder = QString());

Q_SIGNALS:
    // A second start handed these files over (empty when it had none).
    void filesArrived(const QStringList& files);

private:
    void accept();

    QString m_folder;
    QLocalServer* m_server;
};

}  // namespace xc
