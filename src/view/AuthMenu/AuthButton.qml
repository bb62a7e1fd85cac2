import QtQuick
import Pellucor.Ui
import Pellucor.View

// The game's button bound to a button of the logic: its text, whether it shows, and its press.
GameButton {
    id: control

    property UiButton button: null

    text: button ? button.text : ""
    visible: button !== null && button.shown
    enabled: button !== null && button.interactable
    onClicked: if (control.button) control.button.Click()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
}
