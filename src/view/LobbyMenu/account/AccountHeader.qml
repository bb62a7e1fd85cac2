import QtQuick
import Pellucor.Ui
import Pellucor.View

Item {
    required property UiRoot ui
}
