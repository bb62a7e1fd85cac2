#pragma once

#include "engine/web/Datagrams.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace Pellucor {

/// `Datagrams` over QUdpSocket. Host names are resolved asynchronously; a datagram is stamped when Qt
/// reads it, on a monotonic clock, and handed over in the next `EarlyUpdate`.
class QtDatagrams : public Datagrams
{
public:
    QtDatagrams();
    ~QtDatagrams() override;

    std::unique_ptr<DatagramSocket> Open() override;
    void EarlyUpdate() override;

    /// The largest datagram kept; bigger ones are read and dropped.
    static constexpr qint64 kMaxDatagramBytes = 2048;

private:
    class Socket;
    friend class Socket;

    QElapsedTimer clock_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Socket*> sockets_;
};

} // namespace Pellucor
