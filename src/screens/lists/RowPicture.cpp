/*
 * Turns an address into a checked picture for a row. Picture data is decoded on the spot and a web
 * address goes through Http, but both end in Take, which keeps only what InspectPicture finds
 * usable. One request at most is tracked at a time: ticket_ has meaning only while loading_ is
 * true.
 */
#include "screens/lists/RowPicture.h"

#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "screens/shop/PictureCheck.h"
#include "screens/shop/WebAddress.h"

namespace Pellucor {

// The reply handler holds `this`, so a request still under way must be cancelled before the object
// goes.
RowPicture::~RowPicture()
{
    Cancel();
}

void RowPicture::Cancel()
{
    if (!loading_)
        return;
    loading_ = false;
    if (auto* http = app_.Service<Http>())
        http->Cancel(ticket_);
}

void RowPicture::Fetch(const std::string& address)
{
    // A late reply for the earlier address could otherwise replace the new picture.
    Cancel();
    address_.clear();
    source_.clear();
    if (const auto bytes = DecodeDataAddress(address)) {
        Take(*bytes);
        return;
    }
    if (!IsWebAddress(address)) {
        // An empty address simply means no picture and is not logged.
        if (!address.empty())
            GameLogger::LogWarning(
                app_, what_ + ": the picture's address is neither a web address nor picture data");
        return;
    }
    source_ = address;
    auto* http = app_.Service<Http>();
    if (!http)
        return;
    HttpRequest request;
    request.url = address;
    // Set before Send, so a reply delivered within that call would still leave it false.
    loading_ = true;
    ticket_ = http->Send(std::move(request), [this](const HttpResponse& response) { Arrived(response); });
}

// `changed` runs after all three outcomes; picture data taken directly in Fetch does not run it.
void RowPicture::Arrived(const HttpResponse& response)
{
    loading_ = false;
    if (!response.error.empty()) {
        GlobalAudio::PlaySound(app_, TypeAudio::UI, "Error");
        GameLogger::LogWarning(app_, what_ + ": the picture could not be fetched: " + response.error);
    } else if (response.Succeeded()) {
        Take(response.body);
    } else {
        // The reply says why; a long or binary one is cut to a line.
        std::string text = response.body.substr(0, 200);
        // Control characters become spaces to keep the log entry on one line. The cast matters
        // where char is signed: bytes from 0x80 up would be negative there and count as below
        // 0x20.
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' ';
        GameLogger::Log(app_, what_ + ": the picture was refused (" + std::to_string(response.status) +
                                  "): " + text);
    }
    if (changed)
        changed();
}

void RowPicture::Take(const std::string& bytes)
{
    const PictureFacts facts = InspectPicture(bytes);
    if (!facts.Usable()) {
        GameLogger::LogWarning(app_, what_ + ": the picture is not shown: " + facts.refusal);
        return;
    }
    address_ = QString::fromStdString(PictureAddress(bytes, facts));
}

} // namespace Pellucor
