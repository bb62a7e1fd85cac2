#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace Pellucor::Services {

/// Turns SIGINT and SIGTERM into `Stopped` on the event loop, so that the program stops its game
/// servers and closes its database as at a normal exit.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void Stopped();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace Pellucor::Services
