/*
 * Carries a POSIX signal into Qt's event loop through a pipe. The handler writes one byte, the
 * socket notifier wakes the loop, and the callback then runs as ordinary code, free of the limits
 * on signal handlers. The pipe is process-wide because a signal handler can receive no object.
 */
#include "scenes/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Pellucor {
namespace {
int signalPipe[2] = {-1, -1};
void OnPosixSignal(int)
{
    const char byte = 1;
    // Only an async-signal-safe write here; the event loop does the rest.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
{
    // The pipe must exist before the handlers are installed, since they write to it. Being
    // non-blocking, it lets the draining read below stop when the pipe is empty.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action
        {};
        action.sa_handler = OnPosixSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    if (signalPipe[0] < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // Drains all waiting bytes first, so two signals that arrive before the loop wakes lead to
        // one callback.
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (onSignal_)
            onSignal_();
    });
}

TerminationSignals::~TerminationSignals() = default;

} // namespace Pellucor
