/*
 * Serves just enough HTTP on the loopback address to catch the browser's redirect. `Listen` must
 * succeed before `RedirectUri` has a usable port, and `Poll` is then called repeatedly. A
 * connection waits in `pending_` while its headers arrive, gets one answer, and moves to
 * `closing_` until the page has been sent. Both lists own their sockets and are trimmed at the end
 * of each poll.
 */
#include "online/auth/LoopbackRedirect.h"

#include "online/backend/UrlText.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace Pellucor {

LoopbackRedirect::LoopbackRedirect() = default;

LoopbackRedirect::~LoopbackRedirect()
{
    for (auto& p : pending_)
        p.socket->abort();
    for (auto& socket : closing_)
        socket->abort();
    if (server_)
        server_->close();
}

bool LoopbackRedirect::Listen()
{
    server_ = std::make_unique<QTcpServer>();
    // Loopback only: the redirect must not be reachable from another machine.
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        server_.reset();
        return false;
    }
    return true;
}

std::uint16_t LoopbackRedirect::Port() const
{
    return server_ ? server_->serverPort() : 0;
}

std::string LoopbackRedirect::RedirectUri() const
{
    return "http://127.0.0.1:" + std::to_string(Port());
}

void LoopbackRedirect::Answer(QTcpSocket& socket, int status, const std::string& text)
{
    const std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Pellucor</title></head>"
        "<body><p>" +
        text + "</p></body></html>";
    const std::string reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                              "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                              "Connection: close\r\nContent-Length: " +
                              std::to_string(page.size()) + "\r\n\r\n" + page;
    socket.write(reply.data(), static_cast<qint64>(reply.size()));
    socket.flush();
    // Qt closes the connection only once the buffered bytes are written, so the socket must
    // outlive this call.
    socket.disconnectFromHost();
}

std::optional<std::map<std::string, std::string>> LoopbackRedirect::Poll(const std::string& state)
{
    if (!server_)
        return std::nullopt;
    bool timedOut = false;
    while (server_->waitForNewConnection(0, &timedOut) || server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        if (!socket)
            break;
        // Qt makes the socket a child of the server. Detaching it leaves the `unique_ptr` as sole
        // owner; otherwise a server destroyed first would delete it too.
        socket->setParent(nullptr);
        pending_.push_back({std::unique_ptr<QTcpSocket>(socket), {}});
    }
    std::optional<std::map<std::string, std::string>> found;
    for (auto it = pending_.begin(); it != pending_.end();) {
        QTcpSocket& socket = *it->socket;
        // A zero timeout takes in what has arrived without blocking. A request may come in pieces,
        // so `received` grows over several polls.
        socket.waitForReadyRead(0);
        it->received += socket.readAll().toStdString();
        const auto end = it->received.find("\r\n\r\n");
        // Without the blank line that ends the headers, a connected socket waits while it holds up
        // to 16384 bytes; one byte more, or a disconnect, sends it on to be refused with 400.
        if (end == std::string::npos && it->received.size() <= kMaxRequestBytes &&
            socket.state() == QAbstractSocket::ConnectedState) {
            ++it;
            continue;
        }
        const std::string line = it->received.substr(0, it->received.find("\r\n"));
        // "GET /?code=...&state=... HTTP/1.1"
        const auto firstBlank = line.find(' ');
        const auto lastBlank = line.rfind(' ');
        // For "GET /?code=abc&state=xyz HTTP/1.1" the blanks are at 3 and 24, so the 20 characters
        // from 4 on are the target and its path is "/". With a single blank both positions are
        // equal and the target stays empty.
        const std::string target = firstBlank != std::string::npos && lastBlank > firstBlank
                                       ? line.substr(firstBlank + 1, lastBlank - firstBlank - 1)
                                       : "";
        const auto question = target.find('?');
        const std::string path = target.substr(0, question);
        if (end == std::string::npos || line.rfind("GET ", 0) != 0 || path != "/") {
            // A complete request for another path, such as "/favicon.ico", gets 404; a cut-off
            // one, or a method other than GET on "/", gets 400.
            Answer(socket, end == std::string::npos || path == "/" ? 400 : 404,
                   "This address serves only Pellucor's sign-in.");
        } else {
            auto query = DecodeForm(
                question == std::string::npos ? "" : std::string_view(target).substr(question + 1));
            // A missing state reads as empty text, so an empty expected state must not match. Once
            // one redirect is taken, a duplicate in the same poll gets 400.
            if (!found && query["state"] == state && !state.empty()) {
                Answer(socket, 200,
                       "Pellucor has your answer. You may close this window and return to the game.");
                found = std::move(query);
            } else {
                Answer(socket, 400, "This sign-in is not the one Pellucor is waiting for.");
            }
        }
        // Kept until it has closed, so the page reaches the browser.
        closing_.push_back(std::move(it->socket));
        it = pending_.erase(it);
    }
    std::erase_if(closing_, [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
    // New sockets are appended, so the front is the oldest: with 18 held, the first two go.
    while (closing_.size() > kMaxOpen)
        closing_.erase(closing_.begin());
    while (pending_.size() > kMaxOpen)
        pending_.erase(pending_.begin());
    return found;
}

} // namespace Pellucor
