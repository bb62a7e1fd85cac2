/*
 * Ties the account screen's parts to the session. Awake takes the session, builds the parts that
 * need the App and publishes them all; Start subscribes to the session's news and draws the first
 * state; after that each piece of news is passed to the part that shows it. The parts call back
 * through the owner for sounds and the session. OnDestroy cuts the links before the parts are
 * destroyed.
 */
#include "screens/account/UIUserManager.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "match/hud/HudManager.h"
#include "online/backend/APIManager.h"
#include "screens/account/AccountFormats.h"

namespace Pellucor {

UIUserManager::UIUserManager() = default;
UIUserManager::~UIUserManager() = default;

UIUserManager* UIUserManager::instance(App& app)
{
    return app.Singletons().Get<UIUserManager>();
}

void UIUserManager::PlayOne(const std::string& name)
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, name);
}

void UIUserManager::PlayNew(const std::string& name)
{
    GlobalAudio::PlaySound(GetApp(), TypeAudio::UI, name);
}

// The earning balance appears in the profile and in the wallet. The wallet part exists only from
// Awake on, hence the test.
void UIUserManager::RefreshUIBalance()
{
    profile.RefreshUIBalance();
    if (wallet)
        wallet->RefreshBalance();
}

std::string UIUserManager::FormatBalance2(double value)
{
    return Account::FormatBalance2(value);
}

std::string UIUserManager::FormatBalance(double value)
{
    return Account::FormatBalance(value);
}

std::string UIUserManager::GetRankTier(const std::string& tier)
{
    return Account::GetRankTier(tier);
}

int UIUserManager::RankedTierImage(const std::string& tier)
{
    return Hud::RankedTierImage(tier);
}

std::string UIUserManager::TruncateAndCenter(const std::string& text, int width)
{
    return Account::TruncateAndCenter(text, width);
}

std::string UIUserManager::EscapeURL(const std::string& text)
{
    return Account::EscapeURL(text);
}

// The order matters: the parts receive this object and may ask it for the App or the session while
// being built, and publishing needs all of them made. The session is looked up only here, so one
// created later is not picked up. Without a UiRoot the parts still exist but are not published.
void UIUserManager::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    api_ = GuardOf(APIManager::instance(app));
    screen = std::make_unique<ProfileScreen>(*this);
    wallet = std::make_unique<WalletView>(*this);
    history = std::make_unique<HistoryView>(*this);
    equipment.openShop = [this] { OpenShop(); };
    QObject::connect(&profile.googleBindBtn, &UiButton::clicked, [this] { actions.BindGoogle(); });
    if (auto* root = app.Service<UiRoot>()) {
        profile.Publish(*root, publications_);
        equipment.Publish(*root, publications_);
        screen->Publish(*root, publications_);
        actions.Publish(*root, publications_);
        wallet->Publish(*root, publications_);
        history->Publish(*root, publications_);
    }
}

// Listening comes first, so that news raised by the requests below already finds its handlers. The
// direct redraws are needed because news reports changes, not the state the session already had.
void UIUserManager::Start()
{
    ListenToNews();
    auto* api = Api();
    RefreshUIBalance();
    RefreshUIBalanceGame();
    if (api) {
        ChangeAvatar(api->avatarEnv);
        ChangeCue(api->cueEnv);
        ChangeTable(api->tableEnv);
        ChangeBall(api->ballEnv);
    }
    RefreshUIUsername();
    RefreshUILevel();
    RefreshUIStats();
    if (api)
        api->GetUnreadCountMessage();
    wallet->RefreshAddress();
    profile.RefreshIds();
    // The demo bar is shown for a guest only; any other player leaves it as it was.
    if (api && api->IsGuest())
        actions.demoTop.Show();
    if (api)
        RefreshBindGoogle(api->isGoogle);

    // The inbox, referrals, sharing and rows.
    if (api)
        lists = std::make_unique<AccountLists>(GetApp(), *api);
    // (end of the inbox, referrals, sharing and rows)
}

void UIUserManager::Update()
{
    // The lists hold the session itself: once a sign-out has taken it, nothing may reach them.
    if (lists && !api_.Get())
        lists.reset();
}

void UIUserManager::StopWaiting()
{
    equipment.StopWaiting();
    history->StopWaiting();
}

// Clicking the lobby's own button runs whatever is connected to it, as a player's press would. The
// profile is hidden even when no such button is found.
void UIUserManager::OpenShop()
{
    screen->profilePanel.Hide();
    if (auto* root = GetApp().Service<UiRoot>())
        if (auto* shop = root->FindAs<UiButton>("lobby.ButtonShop"))
            shop->Click();
}

// The panels belong to the session and their handlers capture this, so those links are cut by hand
// before anything else. The lists and publications go while the parts they may refer to are still
// alive.
void UIUserManager::OnDestroy()
{
    for (auto& link : panelLinks_)
        QObject::disconnect(link);
    panelLinks_.clear();
    lists.reset();
    news_.Clear();
    publications_.clear();
    GetApp().Singletons().ClearIf(this);
}

// Without a session nothing is connected, and the screen keeps what Start drew. The handlers use
// screen, wallet and history directly, so Awake must have run.
void UIUserManager::ListenToNews()
{
    APIManager* api = api_.Get();
    if (!api)
        return;
    SessionNews& news = api->news;
    news_.Add(api_, news.usernameChanged, [this] {
        RefreshUIUsername();
        screen->UsernameSaved();
    });
    // The waiting state ends before the demo panel opens.
    news_.Add(api_, news.demoPanelRequested, [this] {
        StopWaiting();
        ShowDemoPanel();
    });
    news_.Add(api_, news.avatarListArrived, [this](const JsonNode& list) { SetListAvatars(list); });
    news_.Add(api_, news.avatarChanged, [this](const std::string& key) { ChangeAvatar(key); });
    news_.Add(api_, news.avatarBought, [this](const JsonNode& data) { UpdateOwnAvatar(data); });
    news_.Add(api_, news.ownBilliardsArrived, [this](const JsonNode& list) { SetListOwnBilliard(list); });
    news_.Add(api_, news.billiardBought, [this](const JsonNode& data) { UpdateOwnSetBilliard(data); });
    // One piece of news covers all three kinds; the kind picks the part's method and the key names
    // the new item.
    news_.Add(api_, news.equipmentChanged, [this](EquipmentKind kind, const std::string& key) {
        switch (kind) {
        case EquipmentKind::Cue:
            ChangeCue(key);
            break;
        case EquipmentKind::Table:
            ChangeTable(key);
            break;
        case EquipmentKind::Ball:
            ChangeBall(key);
            break;
        }
    });
    news_.Add(api_, news.totpSetupArrived, [this](const TotpSetup& data) { SetCashoutTOTPData(data); });
    // The balance is redrawn before SuccessPayout runs, so the new figure is already in place by
    // then.
    news_.Add(api_, news.payoutSucceeded, [this] {
        ResetMaxCashout();
        RefreshUIBalance();
        SuccessPayout();
    });
    news_.Add(api_, news.depositSucceeded, [this] { SuccessDeposit(); });
    news_.Add(api_, news.payoutHistoryArrived, [this](const PagedRows& page) { SetPayoutHistory(page); });
    news_.Add(api_, news.depositHistoryArrived, [this](const PagedRows& page) { SetDepositHistory(page); });
    // A refused or failed request ends in one of the session's panels: nothing is on its way then.
    for (UiElement* panel :
         {static_cast<UiElement*>(&api->InfoPanel), static_cast<UiElement*>(&api->NetworkErrorPanel),
          static_cast<UiElement*>(&api->ServerProblemPanel)})
        panelLinks_.push_back(QObject::connect(panel, &UiElement::shownChanged, [this, panel] {
            // The signal reports a change of visibility, so the test lets an opening panel end the
            // waiting and ignores a closing one.
            if (panel->Shown())
                StopWaiting();
        }));
    // Balances come as two kinds of news: a change rewrites the figure, a gain plays the plus
    // label. Shop news goes to the USDT labels, earning news to the coin labels.
    news_.Add(api_, news.shopBalanceChanged, [this] { RefreshUIBalanceGame(); });
    news_.Add(api_, news.earningBalanceChanged, [this] { RefreshUIBalance(); });
    news_.Add(api_, news.earningBalanceGained, [this](double gain) { AddUIBalanceAnim(gain); });
    news_.Add(api_, news.shopBalanceGained, [this](double gain) { AddUIBalanceUSDTAnim(gain); });
    news_.Add(api_, news.googleBindingChanged, [this](bool linked) { RefreshBindGoogle(linked); });
    news_.Add(api_, news.unreadMailArrived, [this](bool unread) { RefreshUIGetCountMessage(unread); });
}

// The inbox, referrals, sharing and rows.
// (end of the inbox, referrals, sharing and rows)

} // namespace Pellucor
