#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"
#include "engine/web/Http.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

/// One web socket. Its signals are raised on the main loop in `EarlyUpdate`, in the order the events
/// happened.
class WebSocketConnection
{
public:
    virtual ~WebSocketConnection() = default;
    virtual void SendText(const std::string& text) = 0;
    /// One binary frame of these bytes.
    virtual void SendBinary(const std::string& bytes) = 0;
    /// Closes the socket; `closed` follows on a later frame. Closing twice is harmless.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    Signal<> opened;
    Signal<const std::string&> textReceived;
    /// The close code (1006 when the connection was lost) and the peer's reason. Raised once, also when
    /// the socket never opened.
    Signal<int, const std::string&> closed;
    /// A transport or TLS failure, said without the address, so that it may be logged.
    Signal<const std::string&> failed;
};

/// The App's web socket client.
class WebSockets : public AppService
{
public:
    /// Starts to open a socket; its `opened` or `closed` follows on a later frame.
    virtual std::shared_ptr<WebSocketConnection> Open(const std::string& url,
                                                      const std::vector<HttpHeader>& headers) = 0;
};

} // namespace Pellucor
