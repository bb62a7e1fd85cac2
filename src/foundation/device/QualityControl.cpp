/*
 * Keeps the App's quality level, the stored preference and the marker objects in step. Start only
 * reads the level, ChangeQuality writes it, and both end in SetQualityObj, which hides every
 * marker before showing one.
 */
#include "foundation/device/QualityControl.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "foundation/device/SettingsKeys.h"

namespace Pellucor {

void QualityControl::Start()
{
    App& app = GetApp();
    app.Log().Info("Quality level: " + std::to_string(app.qualityLevel));
    const Prefs* prefs = app.Service<Prefs>();
    int level = prefs ? prefs->GetInt(SettingsKeys::kQuality, app.qualityLevel) : app.qualityLevel;
    // With three markers, a stored 5 and a current level of 2, level 2 is marked and the stored 5
    // stays. If neither has a marker, none is shown.
    if (!HasMarker(level) && HasMarker(app.qualityLevel)) {
        app.Log().Warning("Stored quality level " + std::to_string(level) +
                          " has no option here; marking level " + std::to_string(app.qualityLevel) + ".");
        level = app.qualityLevel;
    }
    SetQualityObj(level);
}

void QualityControl::SetQualityObj(int level)
{
    for (const auto& marker : active)
        if (SceneObject* object = marker.Get())
            object->SetActive(false);
    if (!HasMarker(level))
        return;
    if (SceneObject* object = active[static_cast<std::size_t>(level)].Get())
        object->SetActive(true);
}

void QualityControl::ChangeQuality(int level)
{
    App& app = GetApp();
    // Checked before anything is written, so a refused level leaves the App, the preference and
    // the markers unchanged.
    if (!HasMarker(level)) {
        app.Log().Warning("There is no quality level " + std::to_string(level) + ".");
        return;
    }
    app.qualityLevel = level;
    if (Prefs* prefs = app.Service<Prefs>())
        prefs->SetInt(SettingsKeys::kQuality, level);
    SetQualityObj(level);
}

} // namespace Pellucor
