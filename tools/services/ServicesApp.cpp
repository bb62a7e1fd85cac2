/*
 * Builds the services in dependency order, connects them and serves them over one HTTP server. The
 * stores and books come first, the `Backend` bundles references to them, and the route classes
 * work through that bundle. Callbacks that would make the construction circular, such as pushes
 * from handlers to sockets, are set in the constructor's body once both ends exist.
 */
#include "ServicesApp.h"

#include "PrivateFile.h"

#include <QFile>
#include <QJsonObject>

namespace Pellucor::Services {
namespace {

// Without a data folder the keys are random and last only as long as this object. With one, the
// folder is made before the keys are loaded from it or created in it.
KeyRing KeysFor(const ServicesOptions& options)
{
    if (options.dataDir.isEmpty()) {
        return KeyRing::Random();
    }
    PrivateFile::MakeFolder(options.dataDir);
    return KeyRing::LoadOrCreate(options.dataDir);
}

// SQLite's ":memory:" database vanishes when it is closed, which matches the throwaway keys of a
// run without a folder.
QString DatabasePath(const ServicesOptions& options)
{
    return options.dataDir.isEmpty() ? QStringLiteral(":memory:")
                                     : options.dataDir + QStringLiteral("/services.db");
}

} // namespace

// The parameter is moved into `options_` first, so everything after it reads the member. A clock
// given in the options replaces the system clock, and each service must get the same choice for
// their times to agree.
ServicesApp::ServicesApp(ServicesOptions options)
    : options_(std::move(options)), keys_(KeysFor(options_)),
      store_(std::make_unique<Store>(DatabasePath(options_))),
      accounts_(std::make_unique<Accounts>(*store_, options_.clock ? *options_.clock : systemClock_)),
      tokens_(std::make_unique<TokenBook>(*store_, options_.clock ? *options_.clock : systemClock_,
                                          options_.lifetimes)),
      ledger_(std::make_unique<MatchLedger>(*store_, *accounts_,
                                            options_.clock ? *options_.clock : systemClock_)),
      hasher_(options_.passwordCost),
      backend_(std::make_unique<Backend>(Backend{*store_,
                                                 options_.clock ? *options_.clock : systemClock_,
                                                 keys_,
                                                 *accounts_,
                                                 *tokens_,
                                                 *ledger_,
                                                 hasher_,
                                                 {},
                                                 {}})),
      push_(std::make_unique<PushChannel>(http_, *tokens_, *accounts_)),
      routes_(http_, keys_, options_.clock ? *options_.clock : systemClock_), auth_(*backend_),
      users_(*backend_), pvp_(*backend_), rooms_(*backend_), shop_(*backend_), inbox_(*backend_),
      wallet_(*backend_, options_.depositListenerDelayMs), referrals_(*backend_), invitation_(*store_)
{
    // An in-memory database has no file to restrict.
    if (!options_.dataDir.isEmpty()) {
        // The database holds password hashes and token hashes: owner-only, like the keys.
        QFile::setPermissions(DatabasePath(options_), QFile::ReadOwner | QFile::WriteOwner);
    }
    accounts_->SeedBots();
    backend_->push = [this](qint64 accountId, const QJsonObject& message) {
        push_->Push(accountId, message);
    };
    // Ending an account's sessions also closes its push sockets, which would otherwise stay open
    // after their tokens were revoked.
    tokens_->onSessionsEnded = [this](qint64 accountId) { push_->CloseAccount(accountId); };
    auth_.Register(routes_);
    users_.Register(routes_);
    pvp_.Register(routes_);
    rooms_.Register(routes_);
    shop_.Register(routes_);
    inbox_.Register(routes_);
    wallet_.Register(routes_);
    referrals_.Register(routes_);
    invitation_.Register(http_);
    push_->onRequest = [this](qint64 accountId, const QJsonObject& request) {
        // Push messages do not pass through `RouteTable`, so nothing further up turns an exception
        // into a reply.
        try {
            rooms_.OnPushRequest(accountId, request);
        } catch (const std::exception&) {
            // A message that the store cannot serve is dropped, as a malformed one is.
        }
    };
    // Keeps unknown paths in the same JSON envelope as the routes' own errors.
    http_.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        RouteTable::Failure(404, QStringLiteral("No such endpoint.")).write(std::move(responder));
    });
}

ServicesApp::~ServicesApp() = default;

quint16 ServicesApp::Listen(quint16 port)
{
    // Binds to the loopback address, so other machines cannot connect directly. Port 0 lets the
    // system choose one, and the port in use is returned.
    return http_.listen(QHostAddress::LocalHost, port);
}

} // namespace Pellucor::Services
