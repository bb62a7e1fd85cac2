#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "screens/shop/RedirectManager.h"
#include "screens/shop/SessionLinks.h"
#include "screens/shop/UIBanner.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Pellucor {

class App;
class APIManager;

/// The banner panel of the lobby: cards with a picture that may lead to a web page or a screen of
/// the game. Asked for once after each sign-in, in the first lobby that follows it. A part of
/// `UILobbyManager`.
///
/// Publishes "lobby." + bannerPanel, CloseAllBanner and contenBanner, the list of cards (image,
/// clickable, loading; actions "open" and "close").
class LobbyBanners
{
public:
    /// Scaled seconds between the last card going and the panel closing.
    static constexpr double kHideDelay = 0.2;

    /// Notes whether this lobby is the first after a sign-in: the session says so until the lobby
    /// has started, so make this before the lobby clears `loadIn`.
    LobbyBanners(App& app, APIManager& session);
    ~LobbyBanners();
    LobbyBanners(const LobbyBanners&) = delete;
    LobbyBanners& operator=(const LobbyBanners&) = delete;

    /// When the lobby starts: asks for the banners if this lobby follows a sign-in.
    void Start();
    /// While `panel` is up the banner panel waits (a new player's name prompt and tutorial come
    /// first); it opens, or opens again, once every such panel has gone.
    void HoldWhile(UiElement& panel);

    /// The banner list's reply: a card per entry ("imgUrl", "type", "redirect"). An empty list opens
    /// the panel with its empty state; null, or anything but a list, opens nothing.
    void GetListBanner(const JsonNode& entries);
    void CloseAllBanner();
    /// After a card has gone: with none left, the panel closes a moment later.
    void CloseBanner();
    void DisableBannerPanel();

    /// The card's own buttons.
    void RedirectCard(int index);
    void CloseCard(int index);

    RedirectManager redirect;
    UiPanel bannerPanel{false};
    UiButton closeAllBanner;
    UiList contenBanner;
    std::vector<std::unique_ptr<UIBanner>> cards;

private:
    void DestroyCard(int index);
    void Redraw(const UIBanner& card);
    Routine HideLater();
    /// Shows the banner panel when it is wanted and nothing holds it.
    void Apply();

    App& app_;
    APIManager& session_;
    bool firstAfterSignIn_ = false;
    /// The banner panel is open as far as the player is concerned (it may be waiting behind a hold).
    bool wanted_ = false;
    std::vector<QPointer<UiElement>> holds_;
    std::vector<QMetaObject::Connection> holdLinks_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    RoutineId hiding_;
    SessionLinks news_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
