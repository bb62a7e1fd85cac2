import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A round button with one of our pictures ("login/copy"); `flat` leaves out the disc behind it.
T.Button {
    id: control

    property string picture: ""

    implicitWidth: Theme.touchSmall
    implicitHeight: Theme.touchSmall
    padding: 14
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Image {
        source: Theme.picture(control.picture)
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    background: Rectangle {
        radius: width / 2
        color: control.flat ? (control.hovered ? "#1affffff" : "transparent")
             : (control.down ? Theme.surface : (control.hovered ? Theme.outline : Theme.surfaceRaised))
        border.width: control.visualFocus ? 3 : (control.flat ? 0 : Theme.border)
        border.color: control.visualFocus ? Theme.accentBright : Theme.outlineBright
    }
}
