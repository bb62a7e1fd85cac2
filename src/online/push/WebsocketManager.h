#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/web/WebSocket.h"
#include "online/backend/JsonNode.h"
#include "online/backend/PushChannel.h"

#include <memory>
#include <string>

namespace Pellucor {

/// The push channel: one web socket from the signed-in client to the backend. It brings the shop
/// balance after a deposit (to the session), the private room's record and a room match's server (to
/// the lobby, through `PushLobby`), and requests to reconnect; it sends the server of a room match that
/// the host placed. One per App, kept across scene loads; a later copy removes itself.
///
/// Reconnecting: a close, or the backend's "reconnect-ws", starts a reconnect cycle (5 s, the
/// session's token refresh and reconnect, then 60 s, and again while no open or error came). One cycle
/// runs at a time: the close of a failed attempt changes nothing (the cycle retries after its wait),
/// while "reconnect-ws", or the loss of a connection that had opened, restarts a cycle that has already
/// reconnected. A replaced socket is closed without a cycle.
///
/// Credentials never reach the log: the connection address carries the tokens, and pushes and sends
/// that carry a player session id are masked before they are written.
class WebsocketManager : public Component, public PushChannel
{
public:
    /// The App's push channel, or null.
    static WebsocketManager* instance(App& app);

    /// Set when a close arrives, cleared by an open or an error.
    bool autoReconnect = false;

    /// Opens a new socket to `urlPrefix` + the user id + both tokens (each percent-encoded), closing
    /// the previous one first.
    void ConnectServer(const std::string& urlPrefix, const std::string& userId,
                       const std::string& accessToken, const std::string& refreshToken) override;
    /// Closes the socket and removes the component's object.
    void DestroyObj() override;
    /// Starts a reconnect cycle unless one runs.
    void ReconnectServer();

    /// Sends the room match's server to the guest: "request" "sent-ip", "code", "ip", "port" (decimal
    /// text) and "playerSessionId", in that order, all text. Nothing when the socket is not open.
    void SendPvpData(const std::string& code, const std::string& ip, const std::string& port,
                     const std::string& playerSessionId);
    void GetPendingDeposite();
    void PendingDepositeReceived();
    /// A probe of the channel: a binary frame of the bytes 10, 20, 30, then the text "plain text
    /// message". Nothing when the socket is not open.
    void SendWebSocketMessage();

    /// Waits for the lobby, then 0.5 s, then shows the room record there.
    Routine WaitDisplayRoom(JsonNode roomData);

    bool Connected() const { return ws_ && ws_->IsOpen(); }
    bool CycleRunning() const { return IsRunning(cycle_); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Cycle();
    void StartCycle(bool askedByBackend);
    void OnMessage(const std::string& text);
    void Send(const std::string& text);
    void CloseSocket();

    std::shared_ptr<WebSocketConnection> ws_;
    RoutineId cycle_;
    /// The running cycle has asked the session to reconnect.
    bool cycleReconnected_ = false;
    /// A socket opened after the running cycle reconnected.
    bool openedSinceReconnect_ = false;
    RoutineId DisplayRoom;
    bool duplicate_ = false;
};

} // namespace Pellucor
