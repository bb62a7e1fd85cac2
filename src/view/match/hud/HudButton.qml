import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A round button of the HUD with one of its pictures ("hud/flag") or our glyphs ("icons/settings").
T.Button {
    id: control

    property string picture: "icons/settings"
    property bool lit: false

    implicitWidth: Theme.touchSmall
    implicitHeight: Theme.touchSmall
    padding: 13
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    contentItem: Image {
        source: Theme.picture(control.picture)
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    background: Rectangle {
        radius: width / 2
        color: control.down ? Theme.surface : (control.hovered || control.lit ? Theme.outline : "#e61d2630")
        border.width: control.visualFocus ? 3 : Theme.border
        border.color: control.visualFocus || control.lit ? Theme.accentBright : Theme.outlineBright
    }
}
