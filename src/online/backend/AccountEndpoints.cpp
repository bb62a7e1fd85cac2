/*
 * Sends the session's inbox, wallet, referral and banner requests and turns the replies into
 * signals of the session's news. Request binds a reply method and hands the call to the session's
 * Send; the reply method then passes the result to RunCallbackTemplate, mostly with a step that
 * reads the data. Balances, fee and tax are kept in the session, and they are updated before the
 * signal that says they changed. WaitTopRefCode stands apart: it builds its HTTP request itself,
 * and handles errors and the loading panel in its own routine.
 */
#include "online/backend/AccountEndpoints.h"

#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/APIManager.h"
#include "online/backend/PlayEndpoints.h"
#include "online/backend/RestPipeline.h"

namespace Pellucor {

// Starts the query string, so the path before it must not have one yet: page 2 with limit 20 gives
// "?page=2&limit=20".
std::string PageQuery(int page, int limit)
{
    return "?page=" + std::to_string(page) + "&limit=" + std::to_string(limit);
}

// The paging record is passed on whole beside the two numbers read from it, so a receiver can
// still look up its other fields.
PagedRows PageOf(const ApiResult& result)
{
    const JsonNode meta = result.Meta();
    return {result.Data(), meta, meta["page"].Int(), meta["totalPage"].Int()};
}

void AccountEndpoints::Request(ApiRequest request, void (AccountEndpoints::*callback)(const ApiResult&))
{
    // The lambda keeps a bare pointer to these endpoints. That holds because they are a member of
    // the session that runs the request.
    session_.Send(std::move(request),
                  [this, callback](const ApiResult& result) { (this->*callback)(result); });
}

// True means the call is refused and the demo panel has already been requested; the caller must
// then return without sending.
bool AccountEndpoints::RefusedToGuest()
{
    if (!session_.IsGuest())
        return false;
    session_.news.demoPanelRequested();
    return true;
}

void AccountEndpoints::GetUnreadCountMessage()
{
    // Guests are turned away quietly here, without the demo panel, since this check also follows
    // the opening of a message and is not always the player's own request.
    if (session_.IsGuest())
        return;
    Request({"GET", "mails", {}}, &AccountEndpoints::CallbackUnreadCountMessage);
}

void AccountEndpoints::CallbackUnreadCountMessage(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        session_.news.unreadMailArrived(r.Data()["haveUnreadInbox"].Bool());
    });
}

void AccountEndpoints::GetListMessage(int pageNow, int limitPerPage, const std::string& /*type*/)
{
    if (RefusedToGuest())
        return;
    // Every message type is the same request: the backend sends the whole inbox.
    const std::string path = "mails/list-messages" + PageQuery(pageNow, limitPerPage);
    GameLogger::Log(session_.GetApp(), path);
    Request({"GET", path, {}}, &AccountEndpoints::CallbackGetListMessage);
}

void AccountEndpoints::CallbackGetListMessage(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.messagePageArrived(PageOf(r)); });
}

void AccountEndpoints::OpenMessage(const std::string& messageUid)
{
    if (RefusedToGuest())
        return;
    // The id is encoded to stay a single path segment; a "/" or "?" in it would otherwise change
    // the route.
    Request({"GET", "mails/" + PercentEncode(messageUid), {}}, &AccountEndpoints::CallbackOpenMessage);
}

void AccountEndpoints::CallbackOpenMessage(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        session_.news.messageOpened(r.Data());
        // Opening a message can change whether anything is left unread, so the mark is asked for
        // again.
        GetUnreadCountMessage();
    });
}

void AccountEndpoints::ClaimInbox(const std::string& messageId)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "mails/" + PercentEncode(messageId) + "/claim", {}},
            &AccountEndpoints::CallbackClaimInbox);
}

void AccountEndpoints::CallbackClaimInbox(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // Clears the icons of an earlier reward first, so the popup shows only what this claim
        // brought.
        session_.CloseAllIconReward();
        const JsonNode rewards = r.Data()["reward"];
        // Only "balance" entries reach the popup. With one of those and one of another type, a
        // single amount is shown, and inboxClaimed goes out once after the loop either way.
        for (int i = 0; i < rewards.Size(); ++i)
            if (rewards.At(i)["type"].Text() == "balance")
                session_.GetShowBalance(rewards.At(i));
        session_.news.inboxClaimed();
    });
}

void AccountEndpoints::GetBindTOTP()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "users/bind/totp", {}}, &AccountEndpoints::CallbackBindTOTP);
}

void AccountEndpoints::CallbackBindTOTP(const ApiResult& result)
{
    // The reply holds the authenticator's secret: it never reaches the log.
    RunCallbackTemplate(
        session_, result,
        [this](const ApiResult& r) {
            const TotpSetup setup{r.Data()["key"].Text(), r.Data()["image"].Text()};
            // The key is made known to the redactor before the signal hands it out, so text that
            // receivers cause to be logged through LogClean is already masked.
            session_.RememberSecret(setup.key);
            session_.news.totpSetupArrived(setup);
        },
        false);
}

void AccountEndpoints::GetNetworkFee()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "cashouts/settings/", {}}, &AccountEndpoints::CallbackNetworkFee);
}

void AccountEndpoints::CallbackNetworkFee(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        const JsonNode settings = r.Data();
        // The settings are read by position, not by name: entry 1 is the fee and entry 2 the tax.
        // On a network other than BSC the fee keeps its previous value.
        if (session_.network == "BSC")
            session_.networkFee = settings.At(1)["value"].Float();
        const float taxPercent = settings.At(2)["value"].Float();
        // Holds an amount, not a rate: a balance of 200 with a tax value of 5 gives 200 * 0.05 =
        // 10. It is worked out from the balance at this moment and does not follow later changes.
        session_.taxPayout = session_.balanceCoin * static_cast<double>(taxPercent / 100.0f);
        session_.news.earningBalanceChanged();
    });
}

void AccountEndpoints::CreatePayoutsBalance(const std::string& walletPayout, const std::string& totp)
{
    if (RefusedToGuest())
        return;
    // No amount is sent, which is why the reply handler sets the whole balance to zero.
    Request({"POST",
             "cashouts/request-withdraw",
             {{"walletAddress", walletPayout},
              {"network", session_.network},
              {"ticker", "USDT"},
              {"totp", totp}}},
            &AccountEndpoints::CallbackPayoutsBalance);
}

void AccountEndpoints::CallbackPayoutsBalance(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult&) {
        // The backend pays out the whole earning balance.
        session_.balanceCoin = 0;
        // Signalled after the balance is cleared, so a screen that reads GetCoin in response sees
        // zero.
        session_.news.earningBalanceChanged();
        session_.news.payoutSucceeded();
    });
}

void AccountEndpoints::GetPayoutsHistory(int pageNow, int limitPerPage)
{
    if (RefusedToGuest())
        return;
    Request({"GET", "cashouts/withdraw-history" + PageQuery(pageNow, limitPerPage), {}},
            &AccountEndpoints::CallbackPayoutsHistory);
}

void AccountEndpoints::CallbackPayoutsHistory(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.payoutHistoryArrived(PageOf(r)); });
}

void AccountEndpoints::ListenerDeposit(const std::string& /*depositNetwork*/)
{
    // Refuses the guest id alone, unlike RefusedToGuest: a test session such as "604217" does send
    // this request.
    if (session_.IsGuestIdOnly()) {
        session_.news.demoPanelRequested();
        return;
    }
    Request({"POST", "deposit/start-listener", {}}, &AccountEndpoints::CallbackListenerDeposit);
}

void AccountEndpoints::CallbackListenerDeposit(const ApiResult& result)
{
    // There is no success step: the reply gets the shared handling and changes nothing in the
    // session here.
    RunCallbackTemplate(session_, result, {});
}

void AccountEndpoints::DepositUSDTAuto(const std::string& depositNetwork)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "deposit/" + PercentEncode(depositNetwork) + "/check", {}},
            &AccountEndpoints::CallbackDepositAutoCheck);
}

void AccountEndpoints::CallbackDepositAutoCheck(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        const JsonNode balance = r.Data()["currentBalanceShop"];
        // Without a numeric balance nothing is changed or announced, so a missing field is not
        // mistaken for a new balance.
        if (!balance.IsNumeric())
            return;
        const double now = balance.Number();
        // The gain must be taken before the stored balance is replaced, or it would come out as
        // zero: 12.5 held and 20 reported gives 7.5.
        session_.news.shopBalanceGained(now - session_.balanceUSDT);
        session_.balanceUSDT = now;
        session_.news.shopBalanceChanged();
        session_.news.depositSucceeded();
    });
}

void AccountEndpoints::GetDepositHistory(int /*pageNow*/, int /*limitPerPage*/)
{
    if (RefusedToGuest())
        return;
    // The backend sends the whole history for every page.
    Request({"GET", "deposit/list", {}}, &AccountEndpoints::CallbackDepositHistory);
}

void AccountEndpoints::CallbackDepositHistory(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.depositHistoryArrived(PageOf(r)); });
}

void AccountEndpoints::GetTopRefCode()
{
    session_.StartRoutine(WaitTopRefCode(true));
}

Routine AccountEndpoints::WaitTopRefCode(bool mayRetry)
{
    App& app = session_.GetApp();
    HttpRequest request;
    request.url = session_.APIUrl + "referrals/top-referral";
    // This request does not go through Send, so its timeout, headers and loading panel are set up
    // here.
    request.timeoutSeconds = RestPipeline::kTimeoutSeconds;
    session_.LoadingPanel.Show();
    // No user tokens: the login screen asks before anyone has signed in.
    session_.Pipeline().AddClientHeaders(request, true);
    HttpResponse response;
    // The response lives in this coroutine's frame and is filled during the wait; it must not be
    // read before the wait ends.
    co_await SendAndWait(app, std::move(request), response);
    const ApiResult result = ApiResult::From({"GET", "referrals/top-referral", {}}, std::move(response));
    ApiRetry retry;
    // Only the first attempt offers a retry. The second is started with false and passes an empty
    // one, so it cannot set off a third.
    if (mayRetry)
        retry = [this] { return WaitTopRefCode(false); };
    co_await session_.Pipeline().HandleError(result, retry);
    // The result is still that of this attempt, even if a retry has run meanwhile. The retry is a
    // routine of its own and sends its own signal, so a failed attempt stops here.
    if (!result.Success())
        co_return;
    session_.LogClean(result.response.body);
    // Receivers get exactly five slots, in the backend's order; entries after the fifth are
    // ignored.
    std::array<std::string, 5> codes;
    for (int i = 0; i < 5; ++i)
        codes[static_cast<std::size_t>(i)] = result.Data().At(i).Text();
    session_.news.topReferralCodesArrived(codes);
    session_.LoadingPanel.Hide();
}

void AccountEndpoints::GetListReferral(int pageNow, int limitPerPage)
{
    if (RefusedToGuest())
        return;
    Request({"GET", "referrals/referred-user/" + PageQuery(pageNow, limitPerPage), {}},
            &AccountEndpoints::CallbackListReferral);
}

void AccountEndpoints::CallbackListReferral(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.referralPageArrived(PageOf(r)); });
}

void AccountEndpoints::GetListBanner()
{
    // Guests simply get no banners; as with the unread mark, no demo panel is requested.
    if (session_.IsGuest())
        return;
    Request({"GET", "/banners", {}}, &AccountEndpoints::CallbackListBanner);
}

void AccountEndpoints::CallbackListBanner(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.bannersArrived(r.Data()); });
}

} // namespace Pellucor
