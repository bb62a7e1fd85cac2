#pragma once

#include "screens/lists/RowPicture.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>

namespace Pellucor {

class App;

/// An event reward: its token picture, name and points, the wallet it goes to (or the button to enter
/// one) and the redeem button. No screen lists event rewards yet, and its buttons only play sounds.
class UIRewardEvent
{
public:
    explicit UIRewardEvent(App& app);
    UIRewardEvent(const UIRewardEvent&) = delete;
    UIRewardEvent& operator=(const UIRewardEvent&) = delete;

    /// The token's picture; until it comes, and when it cannot, the row shows its own.
    RowPicture imageToken;
    /// Runs when the picture came (or will not come), so the list redraws the row.
    std::function<void()> changed;
    QString walletAddress_text;
    QString nameToken_text;
    QString points_text;
    bool reedemBtn = false; // spelled so
    bool inputWalletBtn = false;
    bool inputWalletText = true;
    bool walletShown = false;
    std::string uid;
    std::string nameNetwork;
    std::string myWalletAddress;

    void SetShowData(const std::string& rewardUid, const std::string& pictureUrl, const std::string& name,
                     bool canEnterAddress, const std::string& wallet, bool canRedeem, double points,
                     const std::string& network);
    void InputWalletButton();
    void ReedemButton();
    void CallbackWalletInput(const std::string& wallet);

    /// A text no longer than `n` as it stands; else its first 9 characters, "...", and its last
    /// n - (n - 3) / 2 - 3, centred with spaces in `n` characters when that is shorter.
    static QString Shorten(const QString& text, int n);

    /// {picture, name, points, wallet, walletShown, inputWallet, inputWalletText, redeem}
    QVariantMap Row() const;

private:
    App& app_;
};

} // namespace Pellucor
