#include "toolkit/qt/qt_single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

namespace tk::qt {

namespace {

constexpr QByteArrayView kRequest = "show\n";
// How long a second copy tries to reach the first one, which may be
// starting up itself.
constexpr int kReachMs = 3000;

} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : m_folder(QFileInfo(folder).canonicalFilePath().isEmpty() ? QDir(folder).absolutePath()
                                                                : QFileInfo(folder).canonicalFilePath())
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("scalewick-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::Claim SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QString::fromLatin1(kLockFileName)));
    // A lock is stale only when its process is gone: a copy that has run
    // for hours still holds the folder.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Claim::Owner;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock file can be made here: nothing to guard.
        m_lock.reset();
        return Claim::Owner;
    }
    if (!askOwner()) {
        qWarning("scalewick: a copy of Scalewick already keeps the dragon in %s, but does not answer",
                 qPrintable(m_folder));
    }
    return Claim::AnotherRuns;
}

bool SingleInstance::askOwner()
{
    const QString name = serverName(m_folder);
    QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(kRequest.data(), kRequest.size());
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        // The owner may have taken the lock a moment ago and not be
        // listening yet.
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    // A name with no file behind it: nothing is left over when the program
    // is killed, and no other user's file can stand in the way.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(serverName(m_folder))) {
        qWarning("scalewick: a second start will not find this one: %s",
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                const QByteArray request = socket->readAll();
                if (request.startsWith(QByteArray(kRequest.data(), kRequest.size())) && onAsked)
                    onAsked();
                socket->disconnectFromServer();
            });
        }
    });
}

} // namespace tk::qt
