#pragma once

#include "Accounts.h"
#include "AuthRoutes.h"
#include "Backend.h"
#include "InboxRoutes.h"
#include "InvitationPage.h"
#include "KeyRing.h"
#include "MatchLedger.h"
#include "PasswordHasher.h"
#include "PushChannel.h"
#include "PvpRoutes.h"
#include "ReferralRoutes.h"
#include "RoomRoutes.h"
#include "RouteTable.h"
#include "ShopRoutes.h"
#include "Store.h"
#include "TokenBook.h"
#include "UserRoutes.h"
#include "WalletRoutes.h"

#include <QHttpServer>

#include <memory>

namespace Pellucor::Services {

struct ServicesOptions
{
    /// Where the keys and the database live; empty keeps both in memory (tests).
    QString dataDir;
    /// The program's clock when null.
    const ServiceClock* clock = nullptr;
    PasswordHasher::Cost passwordCost = PasswordHasher::Cost::Interactive;
    TokenBook::Lifetimes lifetimes;
    /// How long the deposit listener takes to "see" the sample deposit.
    int depositListenerDelayMs = 3000;
};

/// The backend and its push channel on one HTTP server: state, keys and every route. main() adds
/// the cloud stand-in on the same server; tests drive this alone.
class ServicesApp
{
public:
    explicit ServicesApp(ServicesOptions options);
    ~ServicesApp();

    /// Binds 127.0.0.1 only; 0 takes a free port. Returns the port, or 0 when it is taken.
    quint16 Listen(quint16 port);

    /// Who vouches for Google sign-ins: the sign-in stand-in in the program, the test in tests.
    void SetIdTokenCheck(IdTokenCheck check) { backend_->checkIdToken = std::move(check); }
    void SetMatchCheck(MatchCheck check) { backend_->startedMatch = std::move(check); }

    QHttpServer& Http() { return http_; }
    Backend& State() { return *backend_; }
    const KeyRing& Keys() const { return keys_; }
    PushChannel& Push() { return *push_; }

private:
    SystemClock systemClock_;
    ServicesOptions options_;
    KeyRing keys_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<TokenBook> tokens_;
    std::unique_ptr<MatchLedger> ledger_;
    PasswordHasher hasher_;
    std::unique_ptr<Backend> backend_;
    QHttpServer http_;
    std::unique_ptr<PushChannel> push_;
    RouteTable routes_;
    AuthRoutes auth_;
    UserRoutes users_;
    PvpRoutes pvp_;
    RoomRoutes rooms_;
    ShopRoutes shop_;
    InboxRoutes inbox_;
    WalletRoutes wallet_;
    ReferralRoutes referrals_;
    InvitationPage invitation_;
};

} // namespace Pellucor::Services
