#pragma once

#include "engine/ui/UiPublication.h"

#include <QObject>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Pellucor {

class UiRoot;

/// Publishes each named state object under "account." followed by its name, keeping the tokens.
void PublishAccount(UiRoot& root, std::vector<UiPublication>& publications,
                    std::initializer_list<std::pair<const char*, QObject*>> named);

} // namespace Pellucor
