#pragma once

#include "engine/ui/UiElement.h"

namespace Pellucor {

/// A screen region shown or hidden as a whole: a popup, a loading screen, an overlay.
class UiPanel : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")

public:
    using UiElement::UiElement;
};

} // namespace Pellucor
