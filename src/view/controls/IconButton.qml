import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A round button with one of our glyphs ("close", "back", "settings").
T.Button {
    id: control

    property string glyph: "close"

    implicitWidth: Theme.touchSmall
    implicitHeight: Theme.touchSmall
    padding: 14
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    contentItem: Image {
        source: Theme.picture("icons/" + control.glyph)
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    background: Rectangle {
        radius: width / 2
        color: control.down ? Theme.surface : (control.hovered ? Theme.outline : Theme.surfaceRaised)
        border.width: control.visualFocus ? 3 : Theme.border
        border.color: control.visualFocus ? Theme.accentBright : Theme.outlineBright
    }
}
