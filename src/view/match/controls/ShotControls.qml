import QtQuick
import Pellucor.Ui
import Pellucor.View

// The touch layer and the shot controls over the table.
Item {
    id: controls

    required property UiRoot ui
    required property Item table
}
