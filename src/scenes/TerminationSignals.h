#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace Pellucor {

/// Turns SIGTERM and SIGINT into a call on Qt's event loop, where the program can end cleanly.
/// One per process.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace Pellucor
