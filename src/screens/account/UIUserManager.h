#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPublication.h"
#include "screens/account/AccountNewsLinks.h"
#include "screens/account/ProfileView.h"

#include <string>
#include <vector>

namespace Pellucor {

class APIManager;

/// The lobby scene's account screen, one per scene (`UIUserManager::instance(app)`): the profile, the
/// avatars and the equipment, the account actions, the wallet and its histories. It keeps its
/// operations' names but is made of small parts, one job each (see each part for what it publishes,
/// all under "account."). While it exists it listens to the session's news; the links go with it.
class UIUserManager : public Component
{
public:
    UIUserManager();
    ~UIUserManager() override;

    /// The account screen of this App, or null when none exists.
    static UIUserManager* instance(App& app);

    /// The session, taken when the screen is created; null when there is none.
    APIManager* Api() const { return api_.Get(); }

    /// Plays a UI sound on the one-shot source ("plays").
    void PlayOne(const std::string& name);
    /// Plays a UI sound on a new source ("on a new sound source").
    void PlayNew(const std::string& name);

    // The profile and its redraws.
    void RefreshUIBalance();
    void RefreshUIBalanceGame() { profile.RefreshUIBalanceGame(); }
    static std::string FormatBalance2(double value);
    static std::string FormatBalance(double value);
    void AddUIBalanceAnim(double value) { profile.AddUIBalanceAnim(value); }
    void AddUIBalanceUSDTAnim(double value) { profile.AddUIBalanceUSDTAnim(value); }
    void RefreshUIUsername() { profile.RefreshUIUsername(); }
    void RefreshUILevel() { profile.RefreshUILevel(); }
    void RefreshUIStats() { profile.RefreshUIStats(); }
    void RefreshBindGoogle(bool linked) { profile.RefreshBindGoogle(linked); }
    void RefreshUIGetCountMessage(bool unread) { profile.RefreshUIGetCountMessage(unread); }
    /// The tier badge's picture key of a tier name.
    static std::string GetRankTier(const std::string& tier);
    static int RankedTierImage(const std::string& tier);
    static std::string TruncateAndCenter(const std::string& text, int width);
    static std::string EscapeURL(const std::string& text);

    ProfileView profile{*this};

    // The inbox, referrals, sharing and rows.
    // (end of the inbox, referrals, sharing and rows)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToNews();

    Handle<APIManager> api_;
    AccountNewsLinks news_;
    // Last: withdrawn before the state they publish goes.
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
