import QtQuick
import Pellucor.Ui
import Pellucor.View

// The table in 3D.
Item {
    id: table

    required property UiRoot ui
}
