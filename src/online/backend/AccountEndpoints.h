#pragma once

#include "engine/runtime/Routine.h"
#include "online/backend/ApiCall.h"
#include "online/backend/SessionNews.h"

#include <string>

namespace Pellucor {

class APIManager;

/// The backend's account operations: the inbox and its claims, the two-factor set-up and the payout,
/// deposits, referrals and banners. Each sender applies the guest rule and starts its request through
/// the pipeline; each callback, on success, updates the session and raises the news a screen shows.
class AccountEndpoints
{
public:
    explicit AccountEndpoints(APIManager& session) : session_(session) {}

    void GetUnreadCountMessage();
    void GetListMessage(int pageNow, int limitPerPage, const std::string& type);
    void OpenMessage(const std::string& messageUid);
    void ClaimInbox(const std::string& messageId);

    void GetBindTOTP();
    void GetNetworkFee();
    void CreatePayoutsBalance(const std::string& walletPayout, const std::string& totp);
    void GetPayoutsHistory(int pageNow, int limitPerPage);

    void ListenerDeposit(const std::string& depositNetwork);
    void DepositUSDTAuto(const std::string& depositNetwork);
    void GetDepositHistory(int pageNow, int limitPerPage);

    void GetTopRefCode();
    Routine WaitTopRefCode(bool mayRetry);
    void GetListReferral(int pageNow, int limitPerPage);
    void GetListBanner();

    // The reply handlers, one per sender: each follows the callback template and, on a success,
    // updates the session and raises the news a screen shows.
    void CallbackUnreadCountMessage(const ApiResult& result);
    void CallbackGetListMessage(const ApiResult& result);
    /// Also asks for the unread flag again.
    void CallbackOpenMessage(const ApiResult& result);
    void CallbackClaimInbox(const ApiResult& result);
    /// Its reply, which holds the authenticator's secret, is never logged.
    void CallbackBindTOTP(const ApiResult& result);
    void CallbackNetworkFee(const ApiResult& result);
    void CallbackPayoutsBalance(const ApiResult& result);
    void CallbackPayoutsHistory(const ApiResult& result);
    void CallbackListenerDeposit(const ApiResult& result);
    void CallbackDepositAutoCheck(const ApiResult& result);
    void CallbackDepositHistory(const ApiResult& result);
    void CallbackListReferral(const ApiResult& result);
    void CallbackListBanner(const ApiResult& result);

private:
    /// Sends through the pipeline; the finished request goes to `callback`.
    void Request(ApiRequest request, void (AccountEndpoints::*callback)(const ApiResult&));
    bool RefusedToGuest();

    APIManager& session_;
};

/// "?page=N&limit=M".
std::string PageQuery(int page, int limit);
/// The rows and page facts of a paged reply.
PagedRows PageOf(const ApiResult& result);

} // namespace Pellucor
