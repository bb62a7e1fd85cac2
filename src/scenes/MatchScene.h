#pragma once

namespace Pellucor {
class App;
/// Registers the match scenes ("PvpScene", "TrainingScene", "Training") and their networked prefabs.
void RegisterMatchScenes(App& app);
} // namespace Pellucor
