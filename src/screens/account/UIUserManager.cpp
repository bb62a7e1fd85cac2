#include "screens/account/UIUserManager.h"

#include "engine/runtime/App.h"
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

void UIUserManager::RefreshUIBalance()
{
    profile.RefreshUIBalance();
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

void UIUserManager::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    api_ = GuardOf(APIManager::instance(app));
    if (auto* root = app.Service<UiRoot>()) {
        profile.Publish(*root, publications_);
    }
}

void UIUserManager::Start()
{
    ListenToNews();
    auto* api = Api();
    RefreshUIBalance();
    RefreshUIBalanceGame();
    RefreshUIUsername();
    RefreshUILevel();
    RefreshUIStats();
    if (api)
        api->GetUnreadCountMessage();
    profile.RefreshIds();
    if (api)
        RefreshBindGoogle(api->isGoogle);

    // The inbox, referrals, sharing and rows.
    // (end of the inbox, referrals, sharing and rows)
}

void UIUserManager::OnDestroy()
{
    news_.Clear();
    publications_.clear();
    GetApp().Singletons().ClearIf(this);
}

void UIUserManager::ListenToNews()
{
    APIManager* api = api_.Get();
    if (!api)
        return;
    SessionNews& news = api->news;
    news_.Add(api_, news.usernameChanged, [this] { RefreshUIUsername(); });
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
