#include "online/backend/RewardPopup.h"

#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"

#include <QLocale>

#include <cmath>

namespace Pellucor {

std::string RewardPopup::AmountText(double value)
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    QString text = locale.toString(value, 'f', 4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.toStdString();
}

void RewardPopup::ShowReward(int index, double value)
{
    if (index < 0 || index >= static_cast<int>(session_.claimIcon.size()))
        return;
    const auto i = static_cast<std::size_t>(index);
    session_.claimIcon[i].Show();
    session_.claimText[i].SetText("+" + AmountText(value));
    session_.successClaimPanel.Show();
    GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "SuccessTwo");
}

void RewardPopup::CloseAllIconReward()
{
    for (auto& icon : session_.claimIcon)
        icon.Hide();
}

void RewardPopup::GetShowBalance(const JsonNode& node)
{
    const JsonNode balance = node["currentBalanceEarning"];
    // A reply without the balance is no news: reading it as 0 would wipe the earnings.
    if (!balance.IsNumeric())
        return;
    const double now = balance.Number();
    const double gain = now - session_.balanceCoin;
    session_.balanceCoin = now;
    if (gain <= 0)
        return;
    ShowReward(0, static_cast<float>(gain));
    session_.news.earningBalanceGained(gain);
    session_.news.earningBalanceChanged();
    GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "Claim");
}

void RewardPopup::GetShowBalanceUSDC(const JsonNode& node)
{
    const double now = node["currentBalanceShop"].Number();
    const double gain = now - session_.balanceUSDT;
    session_.balanceUSDT = now;
    ShowReward(1, gain);
    session_.news.shopBalanceGained(gain);
    session_.news.shopBalanceChanged();
    GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "Claim");
}

void RewardPopup::GetShowBalanceRef(double amount)
{
    ShowReward(2, amount);
    GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "Claim");
}

} // namespace Pellucor
