/*
 * Passes a link from a newly started process to one that already runs, over a local socket. The
 * sending side is HandOver, which blocks through connecting, writing one line and waiting for the
 * answer. The receiving side lives on the event loop: Listen claims the name, Accept prepares each
 * connection, and Read answers it and calls receive_. Both sides must use the same name from
 * SocketName, and both run Acceptable on the link.
 */
#include "engine/device/desktop/DeepLinkHandOver.h"

#include "engine/runtime/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace Pellucor {

namespace {
const QByteArray kOk = QByteArrayLiteral("ok\n");
const QByteArray kRefused = QByteArrayLiteral("refused\n");
} // namespace

QString DeepLinkHandOver::SocketName(const QString& folder)
{
    // Hashed: a socket path is short on most systems, and a folder may be long.
    const QByteArray digest =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256).toHex();
    // 24 hex digits keep 96 bits of the hash, and the whole name is 39 characters however long the
    // folder is.
    return QStringLiteral("pellucor-links-") + QString::fromLatin1(digest.left(24));
}

bool DeepLinkHandOver::Acceptable(const std::string& link)
{
    if (link.empty() || link.size() > static_cast<std::size_t>(kMaxLinkBytes))
        return false;
    // A line feed inside the link would end the line early and deliver only its first part. The
    // cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative there and
    // count as control characters.
    for (const char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    const QByteArray bytes = QByteArray::fromStdString(link);
    // Text that does not survive a round trip through UTF-16 is not UTF-8.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

DeepLinkHandOver::Result DeepLinkHandOver::HandOver(const QString& socketName, const std::string& link,
                                                    int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    // Connecting comes before the check of the link, so an unacceptable link still gives NoClient
    // when nobody listens.
    if (!socket.waitForConnected(timeoutMs))
        return Result::NoClient;
    if (!Acceptable(link))
        return Result::Refused;
    socket.write(QByteArray::fromStdString(link) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return Result::Refused;
    QByteArray answer;
    // The answer may arrive in pieces. The longest proper one, "refused\n", has 8 bytes, so the
    // limit of 16 ends the wait for a peer that sends something else. An answer cut off before its
    // "\n" counts as Refused.
    while (!answer.contains('\n') && answer.size() < 16) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer == kOk ? Result::Delivered : Result::Refused;
}

DeepLinkHandOver::DeepLinkHandOver(LogSink& log, std::function<void(std::string)> receive)
    : log_(log), receive_(std::move(receive))
{}

DeepLinkHandOver::~DeepLinkHandOver() = default;

bool DeepLinkHandOver::Listening() const
{
    return server_ && server_->isListening();
}

bool DeepLinkHandOver::Listen(const QString& socketName)
{
    // Asked first: listening would put a new socket in place of the one of a client that runs.
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        log_.Warning("Another client of this profile runs: links go to it.");
        return false;
    }
    // Nobody answers: what may be left is the socket of a client that crashed.
    QLocalServer::removeServer(socketName);
    server_ = std::make_unique<QLocalServer>();
    // Has to be set before listen, which creates the socket with these access rights.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { Accept(); });
    if (server_->listen(socketName))
        return true;
    log_.Warning("Links from later starts cannot be taken: " + server_->errorString().toStdString());
    server_.reset();
    return false;
}

void DeepLinkHandOver::Accept()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
        // Counts from the moment of acceptance and is not restarted by data, so a slow sender is
        // dropped too. With the socket as context, the timer is void once the socket is deleted.
        QTimer::singleShot(kSilentMilliseconds, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            Read(*socket);
    }
}

void DeepLinkHandOver::Read(QLocalSocket& socket)
{
    if (!socket.canReadLine()) {
        // More than 4096 bytes without a line end can no longer become an acceptable link. With
        // fewer, the next readyRead brings control back here.
        if (socket.bytesAvailable() > kMaxLinkBytes) {
            socket.write(kRefused);
            socket.disconnectFromServer();
        }
        return;
    }
    // Room for the longest link, its "\n" and one byte more: a link of 4097 bytes still measures
    // 4097 after the chop and is refused, not cut down to a length that passes.
    QByteArray line = socket.readLine(kMaxLinkBytes + 2);
    line.chop(1);
    std::string link = line.toStdString();
    const bool taken = line.size() <= kMaxLinkBytes && Acceptable(link);
    socket.write(taken ? kOk : kRefused);
    // The answer goes out before receive_ runs, so the sender does not wait for whatever the
    // receiver does with the link.
    socket.flush();
    socket.disconnectFromServer();
    if (taken && receive_)
        receive_(std::move(link));
}

} // namespace Pellucor
