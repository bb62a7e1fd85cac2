#pragma once

#include "bot/planning/BotTable.h"

namespace Pellucor {
class App;
}

namespace Pellucor::Bot {

/// The pocket to call for the 8-ball, or -1 when there is no 8-ball or no pocket: the best open direct pot,
/// else the best open one-cushion bank, else the pocket nearest the 8-ball. The caller waits, logs and
/// sends the call, and keeps the pocket for its later plans.
int ChoosePocket(App& app, const BotTable& table);

} // namespace Pellucor::Bot
