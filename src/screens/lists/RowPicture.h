#pragma once

#include "engine/web/Http.h"

#include <QString>

#include <functional>
#include <string>

namespace Pellucor {

class App;

/// A picture of a list row fetched from the web, as the banner cards fetch theirs: only http and https
/// addresses (or picture data) are taken, and only whole PNG or JPEG files within the size caps are
/// kept, so a broken, truncated or enormous picture never reaches the decoder and the row keeps its
/// own. A connection error plays "Error"; a refusal is logged with the reply's text.
class RowPicture
{
public:
    /// `what` names the row in log lines ("Event", "Reward event").
    RowPicture(App& app, std::string what) : app_(app), what_(std::move(what)) {}
    ~RowPicture();
    RowPicture(const RowPicture&) = delete;
    RowPicture& operator=(const RowPicture&) = delete;

    /// Forgets the picture before, then takes `address`: picture data at once, a web address once its
    /// reply has come; anything else leaves the row's own picture.
    void Fetch(const std::string& address);
    /// The checked picture as a data address; empty while the row shows its own.
    const QString& Address() const { return address_; }
    /// The address it was asked to fetch, when that was a web address.
    const std::string& Source() const { return source_; }
    bool Loading() const { return loading_; }

    /// Runs when a fetched picture came, or will not come.
    std::function<void()> changed;

private:
    void Cancel();
    void Arrived(const HttpResponse& response);
    void Take(const std::string& bytes);

    App& app_;
    std::string what_;
    std::string source_;
    QString address_;
    bool loading_ = false;
    Http::Ticket ticket_ = 0;
};

} // namespace Pellucor
