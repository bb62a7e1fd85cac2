#pragma once

#include "Store.h"

#include <QByteArray>
#include <QString>

class QHttpServer;

namespace Pellucor::Services {

/// The page a shared invitation links to ("/invitation?ref=CODE"): who invites, the code to give at
/// registration, and how to open the game with the link so that it fills the code in by itself. The
/// client's WEB_FRONTEND names this server, so a link from the share reaches it. Loopback only,
/// plain HTML: no script, no frame, nothing cached.
class InvitationPage
{
public:
    static constexpr char kPath[] = "/invitation";

    explicit InvitationPage(Store& store) : store_(store) {}
    void Register(QHttpServer& http);

    struct Page
    {
        int status = 200;
        QByteArray html;
    };
    /// The page for the query `query` (as received, percent-encoded) asked for at `link` (the
    /// address the player opened, which the page tells them to give to the game).
    Page Answer(const QString& query, const QString& link);

private:
    Store& store_;
};

} // namespace Pellucor::Services
