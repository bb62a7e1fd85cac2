#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Pellucor::Game {

struct Player;

/// The call of a pocket for the 8-ball: the server starts it for a seat that has only the 8-ball left,
/// the chooser's phone (or the server for a bot, or the training host) picks a pocket, and every peer
/// shows the choice. Every peer keeps its own copy, in step through the calls below.
class PocketCall : public Net::NetworkBehaviour
{
public:
    static PocketCall* Instance(App& app);
    static constexpr int kPocketCount = 6;

    /// The pocket-choice panel over the table.
    UiPanel ChoosePocket8Ball{false};
    /// One marker per pocket, by pocket number.
    std::array<UiPanel, kPocketCount> SelectedPocket8Ball;
    /// A call is running.
    bool selectPocket8Ball = false;
    /// The pocket of the running call has been chosen.
    bool choosedPocket8Ball = false;
    /// The called pocket; only a choice writes it (a new call keeps the last one).
    std::int32_t selectedPocketIndex = 0;
    /// The game id of the seat that must call.
    std::string p_selectPocket;
    bool isCam3D = false;

    /// A call is running and nothing is chosen yet: no strike may be played.
    bool AwaitingChoice() const { return selectPocket8Ball && !choosedPocket8Ball; }
    /// The seat that must call, or null.
    Player* Chooser() const;
    /// This phone's player must call now: the pocket buttons are for it.
    bool LocalChooses() const;

    /// Server: starts a call for the seat on turn when it has only the 8-ball left, or cancels a running
    /// one. Does nothing elsewhere or once the match is over.
    void CheckSelectPocketLastBall();
    /// The match ended: a running call goes, with its panel and markers.
    void EndWithMatch() { OnCallCancel(); }
    /// The local request to call pocket `index` (the buttons, the bot).
    void SelectPocket8Ball(int index);

    Net::Rpc<QString> SendSelectPocketRpc{
        *this,
        "SendSelectPocketRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, QString id) { OnCallStart(id.toStdString()); }};
    Net::Rpc<> SendDisablePocket8BallRpc{*this,
                                         "SendDisablePocket8BallRpc",
                                         {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
                                         [this](const Net::RpcContext&) { OnCallCancel(); }};
    /// Acted on only from the server or the chooser's own client.
    Net::Rpc<std::int32_t> SelectPocket8BallRpc{
        *this,
        "SelectPocket8BallRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return MaySendChoice(sender); }},
        [this](const Net::RpcContext&, std::int32_t index) { OnChoice(index); }};

    /// Server: a returning client's copy of the running call, or of none. The calls above reach every
    /// peer, and a repeated start would reset the others' choice.
    void ResumeFor(Net::ClientId client);
    /// The chooser's id (empty: no call is running) and the chosen pocket (-1: none yet).
    Net::Rpc<QString, std::int32_t> ResumeCallRpc{
        *this,
        "ResumeCallRpc",
        {Net::To::Group, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, QString id, std::int32_t pocket) {
            OnResume(id.toStdString(), pocket);
        }};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCallStart(const std::string& id);
    void OnCallCancel();
    void OnChoice(std::int32_t index);
    void OnResume(const std::string& id, std::int32_t pocket);
    bool MaySendChoice(Net::ClientId sender) const;
    bool MatchOver() const;
    void HideMarkers();
    /// Last, so that the state is withdrawn from the view before it goes.
    std::vector<UiPublication> publications_;
};

/// The buttons of the choice panel, one per pocket by pocket number. They show only on the phone whose
/// player must call, while nothing is chosen; a press calls that pocket.
class SelectPocket : public Component
{
public:
    std::array<UiButton, PocketCall::kPocketCount> pocketButtons;

    void SelectPocketButton(int pocketNumber);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Game
