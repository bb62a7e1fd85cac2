#pragma once

#include <QString>
#include <QVariantMap>

#include <string>

namespace Pellucor {

class App;

/// An event card: its picture, its name and a countdown to its start or end. No screen lists events
/// yet; whoever does calls Update once a frame.
class UIEvent
{
public:
    explicit UIEvent(App& app) : app_(app) {}

    /// The picture shown: a checked data address, empty while the card shows its own.
    QString imageCard;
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
    /// The web addresses of the card and token pictures, kept for a detail view.
    QString eventSprite;
    QString tokenSprite;

    /// `status` "soon" counts down to `start`, "ongoing" to `end`, "end" shows "Event finished "; dates
    /// are the backend's (ISO 8601). Picture addresses other than http and https show no picture.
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
    /// An http or https address as it stands; anything else empty.
    static QString WebPicture(const std::string& url);

    /// {picture, token, header, countdown, participants, shortDesc}
    QVariantMap Row() const;

private:
    void WriteLine();

    App& app_;
};

} // namespace Pellucor
