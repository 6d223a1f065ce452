#include "instance_channel.h"

#include "folder_key.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {

namespace {

// The one request there is. Anything else a client sends is ignored.
constexpr char kShowRequest[] = "show\n";
constexpr qsizetype kRequestLength = sizeof(kShowRequest) - 1;
// A running copy answers at once from its event loop; one that is busy (a modal
// box open) still takes the connection through the kernel.
constexpr int kConnectTimeoutMs = 1000;

QString channelPath(const QString& programFolder) {
    // The runtime folder is the user's alone (Qt checks its owner and mode and
    // makes a private one when the session has none).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath("dederuv-" + programFolderKey(programFolder));
}

} // namespace

InstanceChannel::InstanceChannel(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(channelPath(programFolder)) {}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen() {
    if (m_path.isEmpty())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
    }
    if (m_server->isListening())
        return true;
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void InstanceChannel::onNewConnection() {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->bytesAvailable() < kRequestLength)
                return;
            const QByteArray request = client->read(kRequestLength);
            client->disconnectFromServer();
            if (request == kShowRequest)
                emit showRequested();
        });
    }
}

bool InstanceChannel::askToShow() {
    if (m_path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kShowRequest, kRequestLength);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
