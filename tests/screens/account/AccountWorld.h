/*
 * Builds a running account screen for tests: it signs a session in, gives it fixed player figures,
 * adds the screen and runs virtual time briefly so that its first requests can be answered.
 * Session values and routes have to be in place before the screen is added, which is why a test's
 * own changes go through the constructor's callback. The static helpers make reply data, and the
 * counter tells afterwards what was posted.
 */
#pragma once

#include "online/support/BackendFixture.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "screens/account/AccountScene.h"
#include "screens/account/UIUserManager.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>

namespace Pellucor::Testing {

/// A signed-in client on virtual time with the account screen up, its backend played by routes that
/// answer as the local services do.
struct AccountWorld : BackendFixture
{
    /// `prepare` fills the session before the screen starts.
    template <class Prepare>
    explicit AccountWorld(Prepare prepare)
    {
        root = &app->AddService(std::make_unique<UiRoot>(*app));
        SignedIn();
        session->username = "Ada";
        session->balanceCoin = 1234.56789;
        session->balanceUSDT = 1234.567;
        session->walletSolAddress = "0x52908400098527886E0F7030069857D2E4169EE7";
        session->referralCode = "ADA123";
        session->rankedTier = "QX5";
        session->currentExp = 250;
        session->maxExp = 1000;
        session->pvpWins = 7;
        session->pvpPlayed = 9;
        session->avatarEnv = "3";
        session->cueEnv = "2";
        session->tableEnv = "1";
        session->ballEnv = "1";
        Answer("mails", 200, Ok(R"({"haveUnreadInbox":true})"));
        // Runs after the defaults and before the screen exists, so a test can replace the values
        // above and add routes that the screen's first requests will meet.
        prepare(*this);
        AddAccountScreen(app->Scenes().Persistent());
        Run(0.1);
        account = UIUserManager::instance(*app);
    }
    AccountWorld() : AccountWorld([](AccountWorld&) {}) {}

    /// The avatar list as the services send it: 8 avatars, `owned` those the player has.
    static std::string Avatars(const std::string& owned)
    {
        // Ownership is a substring test on the digit: "13" marks avatars 1 and 3. That works
        // because the keys have one digit. The price is twice the key, so avatar 3 costs 6.
        std::string list = "[";
        for (int key = 1; key <= 8; ++key)
            list += (key > 1 ? "," : "") + std::string(R"({"id":"av-)") + std::to_string(key) +
                    R"(","env":")" + std::to_string(key) + R"(","price":)" + std::to_string(key * 2) +
                    R"(,"owned":)" +
                    (owned.find(std::to_string(key)) != std::string::npos ? "true" : "false") + "}";
        return list + "]";
    }

    /// A real PNG file.
    static std::string Png(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Black 8-pixel squares on white; rows of squares start at x = 0 and x = 8 in turn. The
        // inner bounds clip squares at the edges, so sizes need not be multiples of 8.
        for (int y = 0; y < height; y += 8)
            for (int x = (y / 8) % 2 * 8; x < width; x += 16)
                for (int dy = 0; dy < 8 && y + dy < height; ++dy)
                    for (int dx = 0; dx < 8 && x + dx < width; ++dx)
                        image.setPixel(x + dx, y + dy, qRgb(0, 0, 0));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return buffer.data().toStdString();
    }
    static std::string Base64(const std::string& bytes)
    {
        return QByteArray::fromStdString(bytes).toBase64().toStdString();
    }

    int Posts(const std::string& path) const
    {
        int count = 0;
        for (const auto& request : RequestsTo(path))
            if (request.method == "POST")
                ++count;
        return count;
    }

    // Not owned: the app holds the service.
    UiRoot* root = nullptr;
    UIUserManager* account = nullptr;
};

} // namespace Pellucor::Testing
