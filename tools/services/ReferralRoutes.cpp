#include "ReferralRoutes.h"

#include "Paging.h"
#include "PngWriter.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Pellucor::Services {
namespace {

struct Rgb
{
    int red, green, blue;
};

/// A ball drawn on a banner: its centre and radius in pixels and its colour.
struct BannerBall
{
    double x, y, radius;
    Rgb colour;
};

/// A banner picture made here: a left-to-right blend of two colours with a few lit balls on it, as
/// a data address.
QString BannerPicture(Rgb from, Rgb to, std::initializer_list<BannerBall> balls)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 240;
    QByteArray pixels;
    pixels.reserve(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double t = double(x) / (kWidth - 1);
            double red = from.red + (to.red - from.red) * t;
            double green = from.green + (to.green - from.green) * t;
            double blue = from.blue + (to.blue - from.blue) * t;
            for (const BannerBall& ball : balls) {
                const double dx = (x - ball.x) / ball.radius;
                const double dy = (y - ball.y) / ball.radius;
                const double d2 = dx * dx + dy * dy;
                // A soft shadow below and to the right, then the ball lit from the upper left.
                const double sx = (x - ball.x - ball.radius * 0.18) / ball.radius;
                const double sy = (y - ball.y - ball.radius * 0.22) / ball.radius;
                if (d2 > 1 && sx * sx + sy * sy < 1.1) {
                    const double shade = 0.55 + 0.45 * std::min(1.0, (sx * sx + sy * sy) / 1.1);
                    red *= shade;
                    green *= shade;
                    blue *= shade;
                }
                if (d2 <= 1) {
                    const double nz = std::sqrt(1 - d2);
                    const double light = std::clamp(-0.45 * dx - 0.55 * dy + 0.7 * nz, 0.0, 1.0);
                    const double body = 0.35 + 0.75 * light;
                    const double gloss = std::pow(std::clamp(-0.4 * dx - 0.5 * dy + 0.77 * nz, 0.0, 1.0), 24);
                    red = std::min(255.0, ball.colour.red * body + 255 * gloss);
                    green = std::min(255.0, ball.colour.green * body + 255 * gloss);
                    blue = std::min(255.0, ball.colour.blue * body + 255 * gloss);
                }
            }
            // Each channel lies in 0..255: through an int and an unsigned byte, never straight to char.
            const auto channel = [](double v) { return char(quint8(std::clamp(int(v), 0, 255))); };
            pixels += channel(red);
            pixels += channel(green);
            pixels += channel(blue);
        }
    }
    return QStringLiteral("data:image/png;base64,") +
           QString::fromLatin1(PngWriter::Encode(kWidth, kHeight, 3, pixels).toBase64());
}

} // namespace

void ReferralRoutes::Register(RouteTable& routes)
{
    routes.Get("referrals/top-referral", [this](const Call& c) { return TopCodes(c); });
    routes.Get("referrals/referred-user/", [this](const Call& c) { return Referred(c); });
    // The client appends "/banners" to a base address that ends in "/", so the path it asks for
    // is "//banners"; the single-slash form serves any other caller.
    routes.Get("//banners", [this](const Call& c) { return Banners(c); });
    routes.Get("/banners", [this](const Call& c) { return Banners(c); });
}

Answer ReferralRoutes::TopCodes(const Call&)
{
    // Sent before any sign-in: the application key alone opens it, and it shows only public codes.
    QSqlQuery q =
        b_.store.Run("SELECT a.ref_code FROM referral_rewards r JOIN accounts a ON a.id = r.referrer_id "
                     "WHERE a.deleted = 0 GROUP BY r.referrer_id ORDER BY COUNT(*) DESC, a.id LIMIT 5");
    QJsonArray codes;
    while (q.next()) {
        codes.append(q.value(0).toString());
    }
    return {codes};
}

Answer ReferralRoutes::Referred(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Paging paging = Paging::From(call.http);
    const int rows =
        b_.store.Scalar("SELECT COUNT(*) FROM referral_rewards WHERE referrer_id = ?", {session.accountId})
            .toInt();
    QSqlQuery q =
        b_.store.Run("SELECT a.game_id, a.username, r.total FROM referral_rewards r JOIN accounts a ON "
                     "a.id = r.referred_id WHERE r.referrer_id = ? ORDER BY a.id LIMIT ? OFFSET ?",
                     {session.accountId, paging.limit, paging.Offset()});
    QJsonArray list;
    while (q.next()) {
        list.append(QJsonObject{
            {"user", QJsonObject{{"gameId", q.value(0).toString()}, {"username", q.value(1).toString()}}},
            {"totalReceived", ToNumber(q.value(2).toLongLong())}});
    }
    return {list, QStringLiteral("OK"), paging.Meta(rows)};
}

Answer ReferralRoutes::Banners(const Call& call)
{
    b_.tokens.RequireAccess(call.http);
    static const QJsonArray banners{
        QJsonObject{{"imgUrl", BannerPicture(Rgb{12, 74, 52}, Rgb{40, 160, 110},
                                             {{430, 130, 46, {235, 185, 40}},
                                              {505, 95, 40, {200, 40, 40}},
                                              {520, 170, 42, {30, 60, 170}}})},
                    {"type", "game"},
                    {"redirect", "/shop"}},
        QJsonObject{
            {"imgUrl", BannerPicture(Rgb{70, 20, 90}, Rgb{200, 90, 40},
                                     {{470, 120, 70, {25, 25, 28}}, {360, 150, 34, {240, 236, 222}}})},
            {"type", "game"},
            {"redirect", "/event"}},
    };
    return {banners};
}

} // namespace Pellucor::Services
