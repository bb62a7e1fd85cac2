/*
 * Holds the state of one event reward row and turns it into the map the view reads. SetShowData
 * fills it from the reward's data, CallbackWalletInput later puts in a wallet the player has
 * entered, and Row gathers the current texts and flags. The picture loads on its own and reports
 * through changed, so the row can be read again.
 */
#include "screens/lists/UIRewardEvent.h"

#include "foundation/audio/GlobalAudio.h"
#include "screens/lists/ListFormats.h"

#include <algorithm>

namespace Pellucor {

UIRewardEvent::UIRewardEvent(App& app) : imageToken(app, "Reward event"), app_(app)
{
    // The handler captures this, so the row must stay at its address; the deleted copy operations
    // see to that. changed is looked up at call time and may be set after construction.
    imageToken.changed = [this] {
        if (changed)
            changed();
    };
}

void UIRewardEvent::SetShowData(const std::string& rewardUid, const std::string& pictureUrl,
                                const std::string& name, bool canEnterAddress, const std::string& wallet,
                                bool canRedeem, double points, const std::string& network)
{
    imageToken.Fetch(pictureUrl);
    uid = rewardUid;
    nameNetwork = network;
    nameToken_text = QString::fromStdString(name);
    if (canEnterAddress) {
        inputWalletBtn = true;
    } else {
        inputWalletBtn = false;
        const QString trimmed = QString::fromStdString(wallet).trimmed();
        // A missing wallet can arrive as blanks or as the text "null"; either leaves the wallet
        // fields as they were.
        if (!trimmed.isEmpty() && trimmed != QStringLiteral("null")) {
            inputWalletText = false;
            walletAddress_text = Shorten(QString::fromStdString(wallet), 12);
            walletShown = true;
            myWalletAddress = wallet;
        }
    }
    reedemBtn = canRedeem;
    points_text = ListFormats::GeneralNumber(points);
}

void UIRewardEvent::InputWalletButton()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "ButtonGeneral");
}

void UIRewardEvent::ReedemButton()
{
    GlobalAudio::PlaySound(app_, TypeAudio::UI, "Yes");
}

void UIRewardEvent::CallbackWalletInput(const std::string& wallet)
{
    inputWalletText = false;
    inputWalletBtn = false;
    walletAddress_text = Shorten(QString::fromStdString(wallet), 10);
    walletShown = true;
    myWalletAddress = wallet;
}

QString UIRewardEvent::Shorten(const QString& text, int n)
{
    if (text.size() <= n)
        return text;
    // For n = 12 the tail is 12 - 4 - 3 = 5 characters, giving 9 + 3 + 5 = 17 in all. Below n = 3
    // the sum turns negative, and right() would then return the whole text, hence the floor of 0.
    const int tail = std::max(0, n - (n - 3) / 2 - 3);
    QString shortened = text.left(9) + QStringLiteral("...") + text.right(tail);
    // Applies from n = 23 up: for n = 27 the text has 24 characters and gets 1 space before it and
    // 2 after.
    if (shortened.size() < n) {
        const qsizetype left = (n - shortened.size()) / 2;
        shortened = QString(left, QLatin1Char(' ')) + shortened;
        shortened = shortened.leftJustified(n, QLatin1Char(' '));
    }
    return shortened;
}

QVariantMap UIRewardEvent::Row() const
{
    return {{QStringLiteral("picture"), imageToken.Address()},
            {QStringLiteral("name"), nameToken_text},
            {QStringLiteral("points"), points_text},
            {QStringLiteral("wallet"), walletAddress_text},
            {QStringLiteral("walletShown"), walletShown},
            {QStringLiteral("inputWallet"), inputWalletBtn},
            {QStringLiteral("inputWalletText"), inputWalletText},
            {QStringLiteral("redeem"), reedemBtn}};
}

} // namespace Pellucor
