/*
 * Holds one card's picture and destination, and turns a press into a browser page or a game
 * screen. SetShowData keeps the destination, then either decodes the picture out of the address or
 * requests it over HTTP. Both routes end in TakePicture, which fills imageCard_ only from bytes
 * that pass inspection. Row reads that state for the view.
 */
#include "screens/shop/UIBanner.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "screens/shop/PictureCheck.h"
#include "screens/shop/RedirectManager.h"
#include "screens/shop/WebAddress.h"

namespace Pellucor {

UIBanner::~UIBanner()
{
    // The pending reply's callback holds this object's pointer, so a request still on its way must
    // be cancelled before the card is gone.
    if (loading_)
        if (auto* http = app_.Service<Http>())
            http->Cancel(ticket_);
}

void UIBanner::SetShowData(const std::string& pictureAddress, const std::string& type,
                           const std::string& target)
{
    typeRedirect = type;
    redirect = target;
    clickable_ = !target.empty() && (type != "web" || IsWebAddress(target));
    if (type == "web" && !target.empty() && !clickable_)
        GameLogger::LogWarning(app_,
                               "Banner: a web card that does not lead to an http or https page stays closed");
    // Picture data inside the address is taken at once, without running `changed`; only Downloaded
    // runs it.
    if (const auto bytes = DecodeDataAddress(pictureAddress))
        TakePicture(*bytes);
    else if (IsWebAddress(pictureAddress))
        Download(pictureAddress);
    else if (!pictureAddress.empty())
        GameLogger::LogWarning(app_,
                               "Banner: the picture's address is neither a web address nor picture data");
}

void UIBanner::RedirectButton(RedirectManager& redirects)
{
    if (!clickable_)
        return;
    if (typeRedirect == "web") {
        auto* device = app_.Service<Device>();
        try {
            if (device && !device->OpenUrl(redirect))
                GameLogger::LogWarning(app_, "Banner: the browser refused the page");
        } catch (const DeviceError& error) {
            GameLogger::LogWarning(app_,
                                   std::string("Banner: the browser could not be opened: ") + error.what());
        }
    } else if (typeRedirect == "game" && redirect != "/event") {
        redirects.OpenScenePanel(redirect);
    }
}

QVariantMap UIBanner::Row() const
{
    return {{"image", QString::fromStdString(imageCard_)}, {"clickable", clickable_}, {"loading", Loading()}};
}

void UIBanner::Download(const std::string& address)
{
    auto* http = app_.Service<Http>();
    if (!http)
        return;
    HttpRequest request;
    request.url = address;
    // Set before Send, so a reply delivered inside that call would still leave loading_ false.
    loading_ = true;
    ticket_ = http->Send(std::move(request), [this](const HttpResponse& response) { Downloaded(response); });
}

void UIBanner::Downloaded(const HttpResponse& response)
{
    loading_ = false;
    if (!response.error.empty()) {
        GlobalAudio::PlaySound(app_, TypeAudio::UI, "Error");
        GameLogger::LogWarning(app_, "Banner: the picture could not be fetched: " + response.error);
    } else if (response.Succeeded()) {
        TakePicture(response.body);
    } else {
        // The reply says why; a long or binary one is cut to a line.
        constexpr std::size_t kShown = 200;
        std::string text = response.body.substr(0, kShown);
        // Control characters become spaces, which keeps the log entry on one line. The cast
        // matters where char is signed: bytes from 0x80 up would otherwise be negative and count
        // as control characters.
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' ';
        GameLogger::Log(app_,
                        "Banner: the picture was refused (" + std::to_string(response.status) + "): " + text);
    }
    // Runs after success and failure alike, once loading_ is cleared, so a Row() read from it no
    // longer says loading.
    if (changed)
        changed();
}

void UIBanner::TakePicture(const std::string& bytes)
{
    const PictureFacts facts = InspectPicture(bytes);
    // A refused picture leaves imageCard_ as it was.
    if (!facts.Usable()) {
        GameLogger::LogWarning(app_, "Banner: the picture is not shown: " + facts.refusal);
        return;
    }
    imageCard_ = PictureAddress(bytes, facts);
}

} // namespace Pellucor
