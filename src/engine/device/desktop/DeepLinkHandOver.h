#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace Pellucor {

class LogSink;

/// Hands a link that starts the program to the client that already runs for the same player
/// folder, and takes the links that later starts hand over. A later start then ends instead of
/// opening a second window on the same sign-in.
///
/// Over a local socket that only this user may open. The sender writes the link as one line of
/// UTF-8 (at most kMaxLinkBytes, no control characters) and the receiver answers "ok" or
/// "refused", each ended by "\n". A link is outside input: the receiver checks it again, and a
/// sender that says nothing is dropped after kSilentMilliseconds.
class DeepLinkHandOver
{
public:
    static constexpr int kMaxLinkBytes = 4096;
    static constexpr int kSilentMilliseconds = 2000;

    enum class Result
    {
        /// The running client took the link.
        Delivered,
        /// A client runs but did not take it (too long, not text, or no answer in time).
        Refused,
        /// No client listens for this folder.
        NoClient
    };

    /// The socket's name for a player's data folder: one per folder, the same on every start.
    static QString SocketName(const QString& folder);
    /// Sends `link` to the client listening under `socketName`, waiting at most `timeoutMs` for
    /// each step. Blocks: for a program's start, before its event loop runs.
    static Result HandOver(const QString& socketName, const std::string& link, int timeoutMs = 2000);
    /// Whether a link may be sent at all.
    static bool Acceptable(const std::string& link);

    /// `receive` gets each link handed over, on the thread of the event loop; `log` must outlive this.
    DeepLinkHandOver(LogSink& log, std::function<void(std::string)> receive);
    ~DeepLinkHandOver();
    DeepLinkHandOver(const DeepLinkHandOver&) = delete;
    DeepLinkHandOver& operator=(const DeepLinkHandOver&) = delete;

    /// Starts taking links. A socket left by a client that ended without removing it is taken
    /// over; false (and a warning) when another client already listens.
    bool Listen(const QString& socketName);
    bool Listening() const;

private:
    void Accept();
    void Read(QLocalSocket& socket);

    LogSink& log_;
    std::function<void(std::string)> receive_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace Pellucor
