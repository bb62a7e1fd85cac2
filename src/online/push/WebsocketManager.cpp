#include "online/push/WebsocketManager.h"

#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "online/backend/APIManager.h"
#include "online/backend/Redactor.h"
#include "online/backend/UrlText.h"
#include "online/push/PushLobby.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace Pellucor {
namespace {

/// Real seconds of the reconnect cycle.
constexpr double kCycleFirstWait = 5;
constexpr double kCycleSecondWait = 60;

/// One JSON text value, quoted and escaped.
std::string Quoted(const std::string& text)
{
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString(); // without the brackets
}

/// An object of text fields printed compactly in the given order (the backend reads them so).
std::string OrderedObject(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    std::string text = "{";
    for (const auto& [name, value] : fields)
        text += (text.size() > 1 ? "," : "") + Quoted(name) + ":" + Quoted(value);
    return text + "}";
}

/// A room match's server as the guest can use it: an address, a port and a player session id.
bool UsableServer(const JsonNode& data)
{
    const JsonNode port = data["port"];
    const double number = port.Number();
    return data["ip"].Raw().isString() && !data["ip"].Text().empty() && port.Raw().isDouble() &&
           std::floor(number) == number && number >= 1 && number <= 65535 &&
           data["playerSessionId"].Raw().isString() && !data["playerSessionId"].Text().empty();
}

} // namespace

WebsocketManager* WebsocketManager::instance(App& app)
{
    return app.Singletons().Get<WebsocketManager>();
}

void WebsocketManager::Awake()
{
    if (instance(GetApp()) && instance(GetApp()) != this) {
        duplicate_ = true;
        Object().Destroy();
        return;
    }
    GetApp().Singletons().Set<WebsocketManager>(this);
    GetApp().Singletons().Set<PushChannel>(this, Life());
    GetApp().Scenes().DontDestroyOnLoad(Object());
}

void WebsocketManager::OnDestroy()
{
    if (duplicate_)
        return;
    CloseSocket();
    GetApp().Singletons().ClearIf<WebsocketManager>(this);
    GetApp().Singletons().ClearIf<PushChannel>(this);
}

void WebsocketManager::CloseSocket()
{
    if (!ws_)
        return;
    // Its close is ours: it must not start a reconnect cycle.
    ws_->opened.DisconnectAll();
    ws_->textReceived.DisconnectAll();
    ws_->failed.DisconnectAll();
    ws_->closed.DisconnectAll();
    ws_->Close();
    ws_.reset();
}

void WebsocketManager::ConnectServer(const std::string& urlPrefix, const std::string& userId,
                                     const std::string& accessToken, const std::string& refreshToken)
{
    auto* sockets = GetApp().Service<WebSockets>();
    if (!sockets) {
        GetApp().Log().Error("Error! No web sockets on this peer.");
        return;
    }
    Redactor& redactor = RedactorOf(GetApp());
    redactor.Add(accessToken);
    redactor.Add(refreshToken);
    const std::string url = urlPrefix + PercentEncode(userId) + "&accessToken=" + PercentEncode(accessToken) +
                            "&refreshToken=" + PercentEncode(refreshToken);
    CloseSocket();
    ws_ = sockets->Open(url, {});
    // The socket's signals come on the main loop while the component lives; each handler checks that
    // its socket is still the current one.
    WebSocketConnection* socket = ws_.get();
    ws_->opened.Connect([this] {
        GetApp().Log().Info("Connection open!");
        autoReconnect = false;
        openedSinceReconnect_ = true;
    });
    ws_->failed.Connect([this](const std::string& message) {
        autoReconnect = false;
        GetApp().Log().Error("Error! " + RedactorOf(GetApp()).Clean(message));
    });
    ws_->closed.Connect([this, socket](int, const std::string&) {
        GetApp().Log().Info("Connection closed!");
        autoReconnect = true;
        if (ws_.get() == socket)
            StartCycle(false);
    });
    ws_->textReceived.Connect([this](const std::string& text) { OnMessage(text); });
}

void WebsocketManager::OnMessage(const std::string& text)
{
    App& app = GetApp();
    app.Log().Info("OnMessage! " + RedactorOf(app).Clean(text));
    const JsonNode message = JsonNode::Parse(text);
    if (!message.IsObject())
        return;
    const std::string type = message["type"].Raw().isString() ? message["type"].Text() : std::string();
    const JsonNode data = message["data"];
    // Each test stands on its own: one message may both refresh the balance and ask to reconnect.
    if (data["type"].Raw().isString() && data["type"].Text() == "reconnect-ws")
        StartCycle(true);
    if (type == "deposit") {
        if (auto* api = APIManager::instance(app))
            api->RefreshBalance(message, true);
    }
    if (type == "room") {
        if (auto* lobby = app.Singletons().Get<PushLobby>()) {
            lobby->StatusPvPRoom(data);
        } else {
            // Only the latest room record waits for the lobby.
            StopRoutine(DisplayRoom);
            DisplayRoom = StartRoutine(WaitDisplayRoom(data));
        }
    }
    if (type == "pvp-server-ip") {
        auto* lobby = app.Singletons().Get<PushLobby>();
        if (lobby && UsableServer(data))
            lobby->CallbackPvpData(data);
        else if (lobby)
            app.Log().Warning("A room match's server came without a usable address, port or session.");
    }
}

Routine WebsocketManager::WaitDisplayRoom(JsonNode roomData)
{
    App& app = GetApp();
    co_await WaitUntil{[&app] { return app.Singletons().Get<PushLobby>() != nullptr; }};
    co_await Seconds(0.5);
    if (auto* lobby = app.Singletons().Get<PushLobby>())
        lobby->StatusPvPRoom(roomData);
}

void WebsocketManager::ReconnectServer()
{
    StartCycle(false);
}

void WebsocketManager::StartCycle(bool askedByBackend)
{
    if (IsRunning(cycle_)) {
        // A cycle that has reconnected restarts for the backend's own request, and for a connection
        // that opened and was then lost; a failed attempt waits out the cycle.
        if (!cycleReconnected_ || !(askedByBackend || openedSinceReconnect_))
            return;
        StopRoutine(cycle_);
    }
    cycle_ = StartRoutine(Cycle());
}

Routine WebsocketManager::Cycle()
{
    do {
        cycleReconnected_ = false;
        co_await RealSeconds(kCycleFirstWait);
        if (auto* api = APIManager::instance(GetApp()))
            api->ReconectServer();
        cycleReconnected_ = true;
        openedSinceReconnect_ = false;
        co_await RealSeconds(kCycleSecondWait);
    } while (autoReconnect);
}

void WebsocketManager::Send(const std::string& text)
{
    if (!Connected())
        return;
    GetApp().Log().Info(RedactorOf(GetApp()).Clean(text));
    ws_->SendText(text);
}

void WebsocketManager::SendPvpData(const std::string& code, const std::string& ip, const std::string& port,
                                   const std::string& playerSessionId)
{
    Send(OrderedObject({{"request", "sent-ip"},
                        {"code", code},
                        {"ip", ip},
                        {"port", port},
                        {"playerSessionId", playerSessionId}}));
}

void WebsocketManager::GetPendingDeposite()
{
    Send(OrderedObject({{"request", "get-pending-data"}}));
}

void WebsocketManager::PendingDepositeReceived()
{
    Send(OrderedObject({{"request", "pending-data-received"}}));
}

void WebsocketManager::SendWebSocketMessage()
{
    if (!Connected())
        return;
    ws_->SendBinary(std::string{'\x0a', '\x14', '\x1e'});
    Send("plain text message");
}

void WebsocketManager::DestroyObj()
{
    CloseSocket();
    Object().Destroy();
}

} // namespace Pellucor
