#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <unistd.h>

namespace {

QString lockFile(const QString &userFolder)
{
    return userFolder + QStringLiteral("/Data Files/.tessaly.lock");
}

QString nameFor(const QString &userFolder)
{
    // One name per folder and user, short enough for a socket path.
    const QString folder = QFileInfo(userFolder).canonicalFilePath().isEmpty()
        ? QFileInfo(userFolder).absoluteFilePath()
        : QFileInfo(userFolder).canonicalFilePath();
    const QByteArray key = folder.toUtf8() + '\0' + QByteArray::number(uint(getuid()));
    return QStringLiteral("tessaly-")
        + QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace

SingleInstance::SingleInstance(const QString &userFolder, QObject *parent)
    : QObject(parent)
    , m_lockPath(lockFile(userFolder))
    , m_serverName(nameFor(userFolder))
    , m_lock(m_lockPath)
{
    // Held as long as the program runs: only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_lockPath).path());
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    // Holding the lock, any socket of that name was left by a dead holder.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        }
    });
    m_server.listen(m_serverName);
    return true;
}

// One percent-encoded path a line; an empty line ends the list.
void SingleInstance::readFrom(QLocalSocket *socket)
{
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    if (!pending.startsWith('\n') && !pending.contains("\n\n"))
        return; // the rest is still on its way
    QStringList files;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().chopped(1);
        if (line.isEmpty())
            break;
        files.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
    }
    socket->write("ok\n");
    socket->flush();
    // Opening the files may show a notice whose event loop sees the socket
    // disconnect and deleted while its readyRead is still on the stack.
    QMetaObject::invokeMethod(
        this, [this, files] { Q_EMIT filesHandedOver(files); }, Qt::QueuedConnection);
}

bool SingleInstance::handOver(const QStringList &files, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    QLocalSocket socket;
    // The holder may be starting still and not listen yet.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMin<qint64>(500, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    QByteArray message;
    for (const QString &file : files)
        message += QUrl::toPercentEncoding(file) + '\n';
    message += '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == "ok\n";
}
