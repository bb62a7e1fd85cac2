/*
 * Keeps the texts, pictures and countdown of an event card. SetShowData reads the clock once to
 * get the seconds left; after that Update only subtracts the time it is given, so skipped frames
 * would make the countdown lag. Row hands the current state to the view.
 */
#include "screens/lists/UIEvent.h"

#include "foundation/audio/GlobalAudio.h"
#include "screens/lists/ListFormats.h"

#include <cmath>

namespace Pellucor {

UIEvent::UIEvent(App& app) : eventSprite(app, "Event"), tokenSprite(app, "Event"), app_(app)
{
    // `changed` is looked up when a picture reports, so it may be set after construction. The
    // lambda holds `this`, which a copied card would leave pointing at the old one.
    const auto redraw = [this] {
        if (changed)
            changed();
    };
    eventSprite.changed = redraw;
    tokenSprite.changed = redraw;
}

void UIEvent::SetShowData(const std::string& eventUid, const std::string& pictureUrl, const std::string& name,
                          const std::string& status, const std::string& start, const std::string& end,
                          const std::string& tokenPictureUrl, const std::string& shortText,
                          int participantCount, const std::string& guideText)
{
    eventSprite.Fetch(pictureUrl);
    tokenSprite.Fetch(tokenPictureUrl);
    header_text = QString::fromStdString(name);

    const double nowSeconds = static_cast<double>(ListFormats::UtcMilliseconds(app_)) / 1000.0;
    // At 1,000,000 ms now, a date of 1,090,000 ms gives 90 seconds. An unreadable date gives 0 and
    // a past one a negative number; both leave the remaining time empty.
    const auto secondsUntil = [nowSeconds](const std::string& date) {
        long long ms = 0;
        return ListFormats::ParseDate(date, ms) ? static_cast<double>(ms) / 1000.0 - nowSeconds : 0.0;
    };
    if (status == "soon") {
        statusTime = QStringLiteral("Starting at ");
        countdownTime = secondsUntil(start);
        isCountdown = true;
    } else if (status == "ongoing") {
        statusTime = QStringLiteral("Ends on ");
        countdownTime = secondsUntil(end);
        isCountdown = true;
    } else if (status == "end") {
        statusTime = QStringLiteral("Event finished ");
        countdownTime = 0;
        isCountdown = false;
    }
    WriteLine();

    uid = eventUid;
    headerName = name;
    shortDesc = shortText;
    participants = participantCount;
    guideDesc = guideText;
}

// Minutes are the smallest unit shown, so most frames return false and need no redraw; going from
// 60.5 to 59.9 seconds turns "1m" into "0m" and returns true. On reaching zero the line is written
// a last time with its prefix alone, and later calls return at once.
bool UIEvent::Update(double seconds)
{
    if (!isCountdown)
        return false;
    const QString before = countdownTime_text;
    countdownTime -= seconds;
    if (countdownTime <= 0)
        isCountdown = false;
    WriteLine();
    return countdownTime_text != before;
}

void UIEvent::WriteLine()
{
    countdownTime_text = statusTime + GetRemainingTime(countdownTime);
}

void UIEvent::OpenDetailEventButton()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "ButtonGeneral");
}

QString UIEvent::GetRemainingTime(double seconds)
{
    // Written as a negation so that NaN, which fails every comparison, also gives the empty text.
    if (!(seconds > 0))
        return {};
    // The cap keeps the conversion to long long in range, even for an infinite value.
    const double whole = std::floor(std::min(seconds, 1e15));
    const long long total = static_cast<long long>(whole);
    // 90061 seconds make 1 day, then 3661 / 3600 = 1 hour, then 61 / 60 = 1 minute: "1d 1h 1m".
    const long long days = total / 86400;
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    if (total >= 86400)
        return QStringLiteral("%1d %2h %3m").arg(days).arg(hours).arg(minutes);
    if (total >= 3600)
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    return QStringLiteral("%1m").arg(minutes);
}

QVariantMap UIEvent::Row() const
{
    return {{QStringLiteral("picture"), eventSprite.Address()},
            {QStringLiteral("token"), tokenSprite.Address()},
            {QStringLiteral("header"), header_text},
            {QStringLiteral("countdown"), countdownTime_text},
            {QStringLiteral("participants"), participants},
            {QStringLiteral("shortDesc"), QString::fromStdString(shortDesc)}};
}

} // namespace Pellucor
