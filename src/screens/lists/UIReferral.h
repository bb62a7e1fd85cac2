#pragma once

#include <QString>
#include <QVariantMap>

#include <string>

namespace Pellucor {

/// One referred player in the referral list: the running number, the game id, the name and what the
/// player has brought in.
class UIReferral
{
public:
    QString numb;
    QString idText;
    QString nameText;
    QString amount;

    /// `number` is already written ("01"); the amount is written with the near-integer rule.
    void SetShowData(const QString& number, const std::string& gameId, const std::string& name, double total);

    /// {number, gameId, name, amount}
    QVariantMap Row() const;
};

} // namespace Pellucor
