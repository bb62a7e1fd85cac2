import QtQuick
import Pellucor.Ui
import Pellucor.View

// The session's overlays over every scene: the information popup and the error panels.
Item {
    required property UiRoot ui
}
