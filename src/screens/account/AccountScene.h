#pragma once

namespace Pellucor {

class Scene;

/// Puts the account screen into the lobby scene: `UIUserManager` with the Google binding beside it.
void AddAccountScreen(Scene& scene);

} // namespace Pellucor
