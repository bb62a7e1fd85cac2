#include "scenes/ResultShare.h"

#include "engine/runtime/App.h"
#include "screens/lists/ScreenshotManager.h"

namespace Pellucor {

ResultShare::ResultShare() = default;
ResultShare::~ResultShare() = default;

void ResultShare::Awake()
{
    // The dedicated server shows no result screen; without a window a share would only fail.
    if (GetApp().IsDedicatedServerBuild())
        return;
    shots_ = std::make_unique<ScreenshotManager>(GetApp(), "result", "resultCard");
}

void ResultShare::OnDestroy()
{
    shots_.reset();
}

} // namespace Pellucor
