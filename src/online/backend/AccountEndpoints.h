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

private:
    void Request(ApiRequest request, std::function<void(const ApiResult&)> onSuccess, bool logReply = true);
    bool RefusedToGuest();

    APIManager& session_;
};

/// "?page=N&limit=M".
std::string PageQuery(int page, int limit);
/// The rows and page facts of a paged reply.
PagedRows PageOf(const ApiResult& result);

} // namespace Pellucor
