#include "shell/qt/CSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

} // namespace

CSingleInstance::CSingleInstance(const QString& instanceName, QObject* parent)
    : QObject(parent)
    , m_strKey(KeyFor(instanceName))
{
}

CSingleInstance::~CSingleInstance()
{
    m_pServer.reset();
    if (m_pLock)
        m_pLock->unlock();
}

QString CSingleInstance::InstanceNameOf(const QString& programPath)
{
    return QFileInfo(programPath).completeBaseName();
}

QString CSingleInstance::KeyFor(const QString& instanceName)
{
    return instanceName + QStringLiteral("-") + QString::number(static_cast<qulonglong>(::getuid()));
}

bool CSingleInstance::TryBecomeFirst()
{
    if (!TryLock())
        return false;
    Listen();
    return true;
}

bool CSingleInstance::TryLock()
{
    m_pLock
        = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(m_strKey + QStringLiteral(".lock")));
    // Never stale by age: only a lock whose owner has died is taken over.
    m_pLock->setStaleLockTime(0);
    if (m_pLock->tryLock(0))
        return true;
    const bool held = m_pLock->error() == QLockFile::LockFailedError;
    m_pLock.reset();
    // A lock that cannot be created for any other reason must not keep the game from starting.
    return !held;
}

void CSingleInstance::Listen()
{
    m_pServer = std::make_unique<QLocalServer>();
    connect(m_pServer.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    // The socket of a copy that was killed stays behind and would make listen() fail.
    QLocalServer::removeServer(m_strKey);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    m_pServer->listen(m_strKey);
}

bool CSingleInstance::AskFirstToActivate(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_strKey);
        if (socket.waitForConnected(200)) {
            socket.write(kActivate);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(500);
            if (sent)
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        auto readRequest = [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kActivate)
                emit ActivationRequested();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The request may have arrived before this copy looked.
        readRequest();
    }
}
