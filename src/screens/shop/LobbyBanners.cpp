#include "screens/shop/LobbyBanners.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/APIManager.h"

#include <utility>

namespace Pellucor {

LobbyBanners::LobbyBanners(App& app, APIManager& session)
    : app_(app), session_(session), firstAfterSignIn_(session.loadIn), news_(session)
{
    contenBanner.SetEmptyText(QStringLiteral("No news right now. Check back after your next match."));
    news_.Listen(&SessionNews::bannersArrived, [this](const JsonNode& entries) { GetListBanner(entries); });
    QObject::connect(&closeAllBanner, &UiButton::clicked, [this] { CloseAllBanner(); });
    QObject::connect(&contenBanner, &UiList::activated, [this](int index, const QString& action) {
        if (action == QLatin1String("open"))
            RedirectCard(index);
        else if (action == QLatin1String("close"))
            CloseCard(index);
    });
    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish("lobby.bannerPanel", bannerPanel));
        publications_.push_back(root->Publish("lobby.CloseAllBanner", closeAllBanner));
        publications_.push_back(root->Publish("lobby.contenBanner", contenBanner));
    }
}

LobbyBanners::~LobbyBanners()
{
    life_->alive = false;
    app_.Routines().StopAllOf(this);
    for (auto& link : holdLinks_)
        QObject::disconnect(link);
}

void LobbyBanners::HoldWhile(UiElement& panel)
{
    holds_.emplace_back(&panel);
    holdLinks_.push_back(QObject::connect(&panel, &UiElement::shownChanged, [this] { Apply(); }));
    Apply();
}

void LobbyBanners::Apply()
{
    bool held = false;
    for (const auto& hold : holds_)
        held = held || (hold && hold->Shown());
    bannerPanel.SetShown(wanted_ && !held);
}

void LobbyBanners::Start()
{
    if (!std::exchange(firstAfterSignIn_, false))
        return;
    session_.GetListBanner();
}

void LobbyBanners::GetListBanner(const JsonNode& entries)
{
    // No list at all (null, or not a list) opens nothing; an empty one opens the panel with its
    // empty state.
    if (entries.Missing())
        return;
    if (!entries.IsArray()) {
        GameLogger::LogWarning(app_, "Banner: the banner list is not a list");
        return;
    }
    app_.Routines().Stop(hiding_);
    hiding_ = {};
    cards.clear();
    contenBanner.Clear();
    for (int i = 0; i < entries.Size(); ++i) {
        const JsonNode entry = entries.At(i);
        auto card = std::make_unique<UIBanner>(app_);
        UIBanner* raw = card.get();
        card->changed = [this, raw] { Redraw(*raw); };
        cards.push_back(std::move(card));
        contenBanner.Append(raw->Row());
        raw->SetShowData(entry["imgUrl"].Text(), entry["type"].Text(), entry["redirect"].Text());
        Redraw(*raw);
    }
    wanted_ = true;
    Apply();
}

void LobbyBanners::Redraw(const UIBanner& card)
{
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].get() == &card) {
            contenBanner.Update(static_cast<int>(i), card.Row());
            return;
        }
}

void LobbyBanners::RedirectCard(int index)
{
    if (index < 0 || index >= static_cast<int>(cards.size()) ||
        !cards[static_cast<std::size_t>(index)]->Clickable())
        return;
    // The card goes first: a screen that the redirect opens then stands alone.
    std::unique_ptr<UIBanner> card = std::move(cards[static_cast<std::size_t>(index)]);
    DestroyCard(index);
    card->RedirectButton(redirect);
}

void LobbyBanners::CloseCard(int index)
{
    DestroyCard(index);
}

void LobbyBanners::CloseAllBanner()
{
    while (!cards.empty())
        DestroyCard(static_cast<int>(cards.size()) - 1);
    // Closing the panel also closes an empty one.
    CloseBanner();
}

void LobbyBanners::DestroyCard(int index)
{
    if (index < 0 || index >= static_cast<int>(cards.size()))
        return;
    cards.erase(cards.begin() + index);
    contenBanner.RemoveAt(index);
    CloseBanner();
}

void LobbyBanners::CloseBanner()
{
    if (!cards.empty() || !wanted_ || app_.Routines().IsRunning(hiding_))
        return;
    hiding_ = app_.Routines().Start(HideLater(), this, life_);
}

void LobbyBanners::DisableBannerPanel()
{
    wanted_ = false;
    Apply();
}

Routine LobbyBanners::HideLater()
{
    co_await Seconds(kHideDelay);
    hiding_ = {};
    DisableBannerPanel();
}

} // namespace Pellucor
