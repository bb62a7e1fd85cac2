import QtQuick
import Pellucor.View

// A button of the account screen bound to a button of the logic by its published name: it presses
// it, and waits, dimmed, while the logic does not take the press.
GameButton {
    id: button

    required property Item host
    property string name: ""

    readonly property var target: host.state(name)
    objectName: name
    enabled: target !== null && target.shown && target.interactable
    visible: target === null || target.shown !== false || keepPlace
    property bool keepPlace: false
    onClicked: if (target !== null) target.Click()
}
