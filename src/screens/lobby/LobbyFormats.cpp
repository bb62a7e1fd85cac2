/*
 * Turns raw lobby values into the texts and picture keys the screens show, and reads values that
 * arrive as text or JSON. The functions keep no state and do not call one another. Several answer
 * malformed input with a fallback, such as 0, the first picture or an empty result, so callers
 * need no error path.
 */
#include "screens/lobby/LobbyFormats.h"

#include "match/hud/HudManager.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <fmt/format.h>

#include <cmath>

namespace Pellucor::Lobby {

std::string CountdownText(int count)
{
    return fmt::format("Will be searching enemy in {}", count);
}

std::string SearchTimeText(int seconds)
{
    const int span = seconds < 0 ? 0 : seconds;
    return fmt::format("Finding the enemy {:02}:{:02}", span / 60, span % 60);
}

std::string SearchAmount(double value)
{
    // A fee that is no number at all shows as nothing to pay, never as "nan".
    return Hud::AmountForm(std::isfinite(value) ? value : 0);
}

std::string RoomAmount(double value)
{
    return Hud::NumberForm(std::isfinite(value) ? value : 0);
}

std::string AvatarPicture(const std::string& env, int count)
{
    bool ok = false;
    // toInt clears ok for text that is no whole number; with a count of 8, " 3 " gives avatar/3
    // while "9" gives avatar/1.
    const int key = QString::fromStdString(env).trimmed().toInt(&ok);
    return "avatar/" + std::to_string(ok && key >= 1 && key <= count ? key : 1);
}

std::string RankPicture(const std::string& tier)
{
    return "rank/" + std::to_string(Hud::RankedTierImage(tier));
}

bool HasGuest(const JsonNode& player2)
{
    return player2.IsObject() && !player2["userUid"].Text().empty();
}

std::string PlayerSessionFor(const GameSessionConnectionInfo& info, const std::string& playerId)
{
    // An empty id matches no seat, even one whose PlayerId is empty too, and falls through to the
    // first session.
    for (const auto& session : info.MatchedPlayerSessions)
        if (!playerId.empty() && session.PlayerId == playerId)
            return session.PlayerSessionId;
    return info.MatchedPlayerSessions.empty() ? std::string()
                                              : info.MatchedPlayerSessions.front().PlayerSessionId;
}

std::optional<double> SecondsSince(const std::string& localTime, long long nowUtcMs, int localOffsetSeconds)
{
    // A fixed US culture keeps AM and PM readable whatever language the device is set to.
    const QLocale culture(QLocale::English, QLocale::UnitedStates);
    QDateTime when = culture.toDateTime(QString::fromStdString(localTime).trimmed(),
                                        QStringLiteral("M/d/yyyy h:mm:ss AP"));
    if (!when.isValid())
        return std::nullopt;
    // The text is the device's local time: read it in the device's offset, not the machine's.
    when = QDateTime(when.date(), when.time(), QTimeZone(localOffsetSeconds));
    // With an offset of 7200, a text of 2:00:00 AM counts as midnight UTC. A time still ahead of
    // nowUtcMs gives a negative result.
    return static_cast<double>(nowUtcMs - when.toMSecsSinceEpoch()) / 1000.0;
}

bool IsFeeText(const std::string& text)
{
    bool ok = false;
    const double fee = QString::fromStdString(text).toDouble(&ok);
    return ok && std::isfinite(fee) && fee > 0;
}

} // namespace Pellucor::Lobby
