#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiElement.h"
#include "online/backend/APIManager.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace Pellucor {

/// A screen's subscriptions to the session: its news and the panels by which it tells of a refused
/// request. They go with the screen; the session outlives it and may also go first (at the App's end).
class SessionLinks
{
public:
    explicit SessionLinks(APIManager& session) : session_(GuardOf(&session)) {}
    ~SessionLinks();
    SessionLinks(const SessionLinks&) = delete;
    SessionLinks& operator=(const SessionLinks&) = delete;

    template <class... Args, class Listener>
    void Listen(Signal<Args...> SessionNews::*signal, Listener&& listener)
    {
        const auto id = (session_->news.*signal).Connect(std::forward<Listener>(listener));
        undo_.push_back([signal, id](APIManager& session) { (session.news.*signal).Disconnect(id); });
    }

    /// `refused` runs whenever a request of this session ends without its news: the session then
    /// shows one of its panels (the message, the network, the server, maintenance, update, the other
    /// device) or, for a guest, the guest notice. A wait of the screen ends there.
    void OnRefusal(std::function<void()> refused);

private:
    Handle<APIManager> session_;
    std::vector<std::function<void(APIManager&)>> undo_;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace Pellucor
