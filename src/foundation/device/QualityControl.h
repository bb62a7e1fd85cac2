#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

#include <vector>

namespace Pellucor {

/// The graphics-quality option of the settings screen: one marker object per quality level
/// (index = level), of which exactly the chosen one is shown.
class QualityControl : public Component
{
public:
    /// One marker per level; a marker that has gone is skipped.
    std::vector<Handle<SceneObject>> active;

    /// Shows the marker of `level` and hides every other. A level without a marker hides them all.
    void SetQualityObj(int level);
    /// The settings screen's choice: applies `level`, stores it under "quality" and marks it.
    /// A level without a marker is refused.
    void ChangeQuality(int level);

protected:
    /// Marks the stored level (the current one when none is stored); it does not apply it, the session
    /// does that at its start.
    void Start() override;

private:
    bool HasMarker(int level) const { return level >= 0 && level < static_cast<int>(active.size()); }
};

} // namespace Pellucor
