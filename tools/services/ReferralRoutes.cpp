#include "ReferralRoutes.h"

#include "Paging.h"
#include "PngWriter.h"

#include <QJsonArray>

namespace Pellucor::Services {
namespace {

struct Rgb
{
    int red, green, blue;
};

/// A banner picture made here: a left-to-right blend of two colours, as a data address.
QString BannerPicture(Rgb from, Rgb to)
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 120;
    QByteArray pixels;
    pixels.reserve(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double t = double(x) / (kWidth - 1);
            // Each channel lies in 0..255: through an int and an unsigned byte, never straight to char.
            const auto blend = [t](int a, int b) { return char(quint8(int(a + (b - a) * t))); };
            pixels += blend(from.red, to.red);
            pixels += blend(from.green, to.green);
            pixels += blend(from.blue, to.blue);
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
        QJsonObject{{"imgUrl", BannerPicture(Rgb{12, 74, 52}, Rgb{40, 160, 110})},
                    {"type", "game"},
                    {"redirect", "/shop"}},
        QJsonObject{{"imgUrl", BannerPicture(Rgb{70, 20, 90}, Rgb{200, 90, 40})},
                    {"type", "game"},
                    {"redirect", "/event"}},
    };
    return {banners};
}

} // namespace Pellucor::Services
