#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"

#include <vector>

namespace Pellucor {

/// The network panel, where a scene carries one: a rejoin offer for a recorded match younger than
/// 800 s (an older record is deleted), and a training button.
///
/// Publishes, under "network.": panelRejoinPvp, rejoinButton, declineRejoinButton, trainingButton,
/// findMatchButton.
class UINetwork : public Component
{
public:
    /// Seconds a rejoin record stays worth offering.
    static constexpr double kRejoinSeconds = 800;

    UiPanel panelRejoinPvp{false};
    UiButton rejoinButton, declineRejoinButton, trainingButton, findMatchButton;

    void CheckRejoinPvP();
    void RejoinPvpButton();
    void DeleteDataRejoinPvp();
    void StartTrainingButton();
    void FindMatchmakerButton() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
