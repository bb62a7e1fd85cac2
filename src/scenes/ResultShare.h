#pragma once

#include "engine/runtime/Component.h"

#include <memory>

namespace Pellucor {

class ScreenshotManager;

/// The result screen's pictures: any result can be saved whole, as the window shows it, to the player's
/// pictures; a win with a prize can also share its card, with the amount won and the beaten player's
/// name, with other apps. Publishes under "result" (see `ScreenshotManager`); the view's card is the
/// item "resultCard".
class ResultShare : public Component
{
public:
    ResultShare();
    ~ResultShare() override;

    ScreenshotManager* Shots() const { return shots_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ScreenshotManager> shots_;
};

} // namespace Pellucor
