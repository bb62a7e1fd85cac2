#pragma once

#include <QVariantMap>

#include <optional>
#include <string>

namespace Pellucor {

/// One row of a wallet history, as its list's template sets it up: which labels it has, whether its
/// date carries the time, and whether its id is shortened (and to how many columns).
class UIReference
{
public:
    bool hasNumb = false;
    bool hasId = true;
    bool dateWithTime = false;
    bool useTrunc = false;
    int trunc = 55;

    /// Fills the row. `amount` is empty when the record's amount is not a number, `status` empty for
    /// a list without one, `number` absent for a list that does not number its rows.
    void SetShowData(std::optional<double> amount, const std::string& date, const std::string& id,
                     const std::string& status, std::optional<int> number, int localOffsetSeconds);

    /// The first 20 characters, "..." and the tail, centred in `width` columns.
    static std::string TruncateAndCenter(const std::string& text, int width);
    /// The status mark: 0 accepted, 1 pending, 2 rejected, -1 none.
    static int StatusIndex(const std::string& status);

    /// What the view draws: "numb", "id", "idTrunc", "amount", "date", "status" (-1 to 2).
    const QVariantMap& Row() const { return row_; }

private:
    QVariantMap row_;
};

} // namespace Pellucor
