#pragma once

#include "engine/web/Http.h"

#include <QVariantMap>

#include <functional>
#include <string>

namespace Pellucor {

class App;
class RedirectManager;

/// One card of the banner panel: a picture fetched from the web, and where a press leads (a web
/// page, or a screen of the game). Until its picture has come, and when it cannot come, the card
/// shows its own picture.
class UIBanner
{
public:
    explicit UIBanner(App& app) : app_(app) {}
    ~UIBanner();
    UIBanner(const UIBanner&) = delete;
    UIBanner& operator=(const UIBanner&) = delete;

    /// Starts fetching the picture and keeps where the card leads. The card can be pressed only when
    /// it leads somewhere: a non-empty target, for a web card an http or https address.
    void SetShowData(const std::string& pictureAddress, const std::string& type, const std::string& target);
    /// The card's button: "web" opens the address in the browser, "game" opens the screen of its
    /// target ("/event" opens none). The banner panel then closes the card.
    void RedirectButton(RedirectManager& redirects);

    bool Clickable() const { return clickable_; }
    /// The fetched picture as a data address; empty while the card shows its own.
    const std::string& ImageCard() const { return imageCard_; }
    bool Loading() const { return loading_; }
    /// image, clickable, loading.
    QVariantMap Row() const;

    std::string typeRedirect;
    std::string redirect;
    /// Runs when the picture came (or will not come), so the panel redraws the card.
    std::function<void()> changed;

private:
    void Download(const std::string& address);
    void Downloaded(const HttpResponse& response);
    void TakePicture(const std::string& bytes);

    App& app_;
    bool clickable_ = false;
    std::string imageCard_;
    bool loading_ = false;
    Http::Ticket ticket_ = 0;
};

} // namespace Pellucor
