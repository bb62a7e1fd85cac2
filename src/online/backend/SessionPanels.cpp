/*
 * Wires the session's overlay buttons to their panels and puts both within reach of the view. The
 * constructor connects the clicks and sets the captions, and Publish then registers panels,
 * buttons and labels with the UiRoot under "session." names. The panels belong to the APIManager
 * and the buttons to this object, so a click runs from a button here to a panel or method of the
 * session. The publication handles stay in a vector that Withdraw clears.
 */
#include "online/backend/SessionPanels.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"

#include <string>
#include <utility>

namespace Pellucor {

// The handlers capture `this` without a context object. That holds because the buttons are
// members: a connection ends with its sender, so no handler outlives this object.
SessionPanels::SessionPanels(APIManager& session) : session_(session)
{
    const std::pair<UiButton*, UiPanel*> closers[] = {
        {&infoClose, &session.InfoPanel},
        {&networkErrorClose, &session.NetworkErrorPanel},
        {&maintenanceClose, &session.MaintenancePanel},
        {&serverProblemClose, &session.ServerProblemPanel},
        {&rewardClose, &session.successClaimPanel},
    };
    // `panel = panel` copies the pointer into the handler, which therefore does not depend on the
    // local array after the constructor returns.
    for (const auto& [button, panel] : closers)
        QObject::connect(button, &UiButton::clicked, [this, panel = panel] {
            // A click that comes when the panel is already hidden does nothing, so the close sound
            // is not played twice.
            if (!panel->Shown())
                return;
            GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "Close");
            panel->Hide();
        });
    // Unlike the closers, this handler hides no panel itself; it only plays the sound and opens
    // the store.
    QObject::connect(&openStore, &UiButton::clicked, [this] {
        GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "ButtonGeneral");
        session_.OpenPlayStore();
    });
    QObject::connect(&signInAgain, &UiButton::clicked, [this] {
        if (!session_.AccountCollidePanel.Shown())
            return;
        GlobalAudio::PlayOneSound(session_.GetApp(), TypeAudio::UI, "ButtonGeneral");
        session_.AccountCollidePanel.Hide();
        session_.RestartSceneMenu();
    });
    QObject::connect(&quitGame, &UiButton::clicked, [this] { session_.ExitGameButton(); });
    openStore.SetText(QStringLiteral("Update"));
    signInAgain.SetText(QStringLiteral("Sign in again"));
    quitGame.SetText(QStringLiteral("Quit"));
    infoClose.SetText(QStringLiteral("OK"));
    networkErrorClose.SetText(QStringLiteral("OK"));
    maintenanceClose.SetText(QStringLiteral("OK"));
    serverProblemClose.SetText(QStringLiteral("OK"));
    rewardClose.SetText(QStringLiteral("Collect"));
    waitCancel.SetText(QStringLiteral("Cancel"));
}

void SessionPanels::Publish()
{
    // Without a UiRoot nothing is published, and the click handlers still work.
    auto* root = session_.GetApp().Service<UiRoot>();
    if (!root)
        return;
    const std::pair<std::string, QObject*> named[] = {
        {"LoadingPanel", &session_.LoadingPanel},
        {"InfoPanel", &session_.InfoPanel},
        {"information", &session_.information},
        {"NetworkErrorPanel", &session_.NetworkErrorPanel},
        {"MaintenancePanel", &session_.MaintenancePanel},
        {"ForceUpdatePanel", &session_.ForceUpdatePanel},
        {"ServerProblemPanel", &session_.ServerProblemPanel},
        {"AccountCollidePanel", &session_.AccountCollidePanel},
        {"successClaimPanel", &session_.successClaimPanel},
        {"infoClose", &infoClose},
        {"networkErrorClose", &networkErrorClose},
        {"maintenanceClose", &maintenanceClose},
        {"serverProblemClose", &serverProblemClose},
        {"rewardClose", &rewardClose},
        {"openStore", &openStore},
        {"signInAgain", &signInAgain},
        {"quitGame", &quitGame},
        {"waitCancel", &waitCancel},
        {"waitText", &waitText},
    };
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish("session." + name, *state));
    // Icon and text are published in pairs, so index 0 gives "session.claimIcon.0" and
    // "session.claimText.0". The count comes from `claimIcon` alone, so `claimText` must hold at
    // least as many entries.
    for (std::size_t i = 0; i < session_.claimIcon.size(); ++i) {
        publications_.push_back(
            root->Publish("session.claimIcon." + std::to_string(i), session_.claimIcon[i]));
        publications_.push_back(
            root->Publish("session.claimText." + std::to_string(i), session_.claimText[i]));
    }
}

} // namespace Pellucor
