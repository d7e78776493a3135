#include "core/instance_channel.h"

#include "core/single_instance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace xc {

namespace {

// A message is one list of paths; a hand-over larger than this is not from our own program.
constexpr qint64 largestMessage = 16 * 1024 * 1024;
constexpr int retryMs = 100;
constexpr char handedOver = 1;

}  // namespace

InstanceChannel::InstanceChannel(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::socketPath(const QString& folder)
{
    return instanceFolder(folder) + QLatin1Char('/') + applicationTitle + QStringLiteral(".socket");
}

bool InstanceChannel::listen()
{
    const QString path = socketPath(m_folder);
    // The lock is ours, so a socket file left there belongs to a copy that is gone.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The sender writes one list and closes; the list is read once all of it has come.
        const auto readList = [this, socket] {
            if (socket->bytesAvailable() > largestMessage) {
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            QStringList files;
            in >> files;
            if (!in.commitTransaction())
                return;
            Q_EMIT filesArrived(files);
            // The sender counts its files as handed over only on this answer.
            socket->write(&handedOver, 1);
            socket->flush();
        };
        connect(socket, &QLocalSocket::readyRead, this, readList);
        if (socket->bytesAvailable() > 0)
            readList();
    }
}

bool InstanceChannel::send(const QStringList& files, const QString& folder, int waitMs)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << files;
    const QDeadlineTimer deadline(waitMs);
    const auto remaining = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath(folder));
        if (socket.waitForConnected(remaining())) {
            // The list waits in the socket until the running copy, perhaps still starting, reads it
            // and answers; a copy that is closing takes the connection but never answers.
            socket.write(message);
            if (socket.waitForBytesWritten(remaining()) && socket.waitForReadyRead(remaining())) {
                const bool taken = socket.read(1) == QByteArray(1, handedOver);
                socket.disconnectFromServer();
                return taken;
            }
            socket.abort();
        }
        QThread::msleep(retryMs);
    } while (!deadline.hasExpired());
    return false;
}

}  // namespace xc
