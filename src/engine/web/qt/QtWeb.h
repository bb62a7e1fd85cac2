#pragma once

namespace Pellucor {

class App;

/// Gives the App the real web: `Http`, `WebSockets` and `Datagrams` over Qt. Needs a Qt application
/// object whose event loop ticks the App.
void InstallQtWeb(App& app);

} // namespace Pellucor
