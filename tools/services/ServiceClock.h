#pragma once

#include <QDateTime>

namespace Pellucor::Services {

/// Wall time in whole seconds since the epoch. Tests drive their own.
class ServiceClock
{
public:
    virtual ~ServiceClock() = default;
    virtual qint64 NowSeconds() const = 0;
};

class SystemClock final : public ServiceClock
{
public:
    qint64 NowSeconds() const override { return QDateTime::currentSecsSinceEpoch(); }
};

} // namespace Pellucor::Services
