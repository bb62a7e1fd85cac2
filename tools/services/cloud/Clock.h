#pragma once

#include <QDateTime>

#include <functional>

namespace Pellucor::Services {

/// UTC now. Tickets, credentials, codes and tokens age by it, so a test can move it.
using Clock = std::function<QDateTime()>;

/// Epoch seconds as AWS writes a `time`: a JSON number, here with millisecond fraction.
inline double EpochSeconds(const QDateTime& at)
{
    return static_cast<double>(at.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace Pellucor::Services
