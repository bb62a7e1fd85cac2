#pragma once

#include "screens/lists/RowPicture.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>

namespace Pellucor {

class App;

/// An event card: its picture, its name and a countdown to its start or end. No screen lists events
/// yet; whoever does calls Update once a frame.
class UIEvent
{
public:
    explicit UIEvent(App& app);
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    QString header_text;
    QString countdownTime_text;
    /// The prefix of the countdown line.
    QString statusTime;
    /// Seconds left.
    double countdownTime = 0;
    bool isCountdown = false;
    std::string uid;
    std::string headerName;
    std::string shortDesc;
    std::string guideDesc;
    int participants = 0;
    /// The card's picture, which the card shows, and the token's, kept for a detail view.
    RowPicture eventSprite;
    RowPicture tokenSprite;
    /// Runs when a picture came (or will not come), so the list redraws the card.
    std::function<void()> changed;

    /// `status` "soon" counts down to `start`, "ongoing" to `end`, "end" shows "Event finished "; dates
    /// are the backend's (ISO 8601). Both pictures are fetched; until the card's comes, and when it
    /// cannot, the card shows its own.
    void SetShowData(const std::string& eventUid, const std::string& pictureUrl, const std::string& name,
                     const std::string& status, const std::string& start, const std::string& end,
                     const std::string& tokenPictureUrl, const std::string& shortText, int participantCount,
                     const std::string& guideText);
    /// One frame of `seconds` passed: the countdown drops and its line is rewritten; true when the line
    /// changed.
    bool Update(double seconds);
    void OpenDetailEventButton();

    /// "1d 1h 1m" from one day on, "1h 1m" from one hour, "59m" below (also "0m" below a minute), and
    /// empty for 0 or less.
    static QString GetRemainingTime(double seconds);
    /// {picture, token, header, countdown, participants, shortDesc}
    QVariantMap Row() const;

private:
    void WriteLine();

    App& app_;
};

} // namespace Pellucor
