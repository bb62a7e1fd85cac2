#pragma once

#include "engine/web/Http.h"

#include <QNetworkReply>

#include <map>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QTimer;

namespace Pellucor {

/// `Http` over Qt Network. TLS is verified as Qt verifies it (certificate errors are never ignored),
/// redirects are followed only within the same origin, each request is aborted after its
/// `timeoutSeconds`, and a reply larger than `kMaxReplyBytes` is cut off as an error. Replies finish
/// on Qt's event loop and are handed over in the next `EarlyUpdate`.
class QtHttp : public Http
{
public:
    static constexpr qint64 kMaxReplyBytes = 8 * 1024 * 1024;

    QtHttp();
    ~QtHttp() override;

    Ticket Send(HttpRequest request, Done done) override;
    void Cancel(Ticket ticket) override;
    void EarlyUpdate() override;

    /// A failure said in our words: Qt's own texts quote the address.
    static std::string DescribeError(QNetworkReply::NetworkError error);

private:
    struct InFlight
    {
        QNetworkReply* reply = nullptr;
        QTimer* timer = nullptr;
        QMetaObject::Connection connections[2];
        Done done;
        bool timedOut = false;
        bool tooLarge = false;
    };
    void Finish(Ticket ticket);
    void Release(InFlight& flight);

    std::unique_ptr<QNetworkAccessManager> manager_;
    std::map<Ticket, InFlight> inFlight_;
    struct Finished
    {
        Ticket ticket = 0;
        Done done;
        HttpResponse response;
    };
    std::vector<Finished> finished_;
    /// The replies being handed over: a reply handler may cancel one of them.
    std::vector<Finished> delivering_;
    Ticket nextTicket_ = 1;
};

} // namespace Pellucor
