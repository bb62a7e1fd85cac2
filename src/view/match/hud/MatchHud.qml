import QtQuick
import Pellucor.Ui
import Pellucor.View

// The match HUD.
Item {
    id: hud

    required property UiRoot ui
}
