/*
 * Ends a listener's ties to the session when the listener goes, and turns several kinds of failure
 * into one callback.
 */
#include "screens/shop/SessionLinks.h"

namespace Pellucor {

SessionLinks::~SessionLinks()
{
    for (auto& connection : connections_)
        QObject::disconnect(connection);
    // The session may be gone already; then there is nothing left to undo on it.
    if (APIManager* session = session_.Get())
        for (auto& undo : undo_)
            undo(*session);
}

void SessionLinks::OnRefusal(std::function<void()> refused)
{
    APIManager& session = *session_.Get();
    UiElement* const panels[] = {&session.InfoPanel,          &session.NetworkErrorPanel,
                                 &session.ServerProblemPanel, &session.MaintenancePanel,
                                 &session.ForceUpdatePanel,   &session.AccountCollidePanel};
    // shownChanged also fires on hiding, so the handler tests Shown.
    for (UiElement* panel : panels)
        connections_.push_back(QObject::connect(panel, &UiElement::shownChanged, [panel, refused] {
            if (panel->Shown())
                refused();
        }));
    Listen(&SessionNews::demoPanelRequested, [refused] { refused(); });
}

} // namespace Pellucor
