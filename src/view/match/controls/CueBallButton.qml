import QtQuick
import Pellucor.View

// The HUD's cue-ball button: a white ball with the chosen spin as a red spot; a press opens the spin
// picker. Its radius is 0.23 of the picker's, so the spot's travel matches the picker's spot.
Item {
    id: button

    // The logic's spin spot (controls.spin) and the HUD's indicator panel, or null.
    property var spin: null
    property var panel: null
    readonly property real ballRadius: button.spin ? button.spin.radius * 0.23 : 44

    width: Math.max(Theme.touch, 2 * ballRadius + 12)
    height: width
    visible: opacity > 0
    opacity: button.panel !== null && button.panel.shown && button.spin !== null && button.spin.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: width
        radius: width / 2
        color: Theme.scrim
        border.color: area.pressed ? Theme.accentBright : Theme.outline
        border.width: Theme.border
    }
    CueBallFace {
        anchors.centerIn: parent
        width: 2 * button.ballRadius
        height: width
    }
    Rectangle {
        width: 14
        height: 14
        radius: 7
        color: Theme.danger
        border.color: Theme.dangerDeep
        border.width: 1
        x: button.width / 2 + (button.spin ? button.spin.markerX : 0) - width / 2
        y: button.height / 2 + (button.spin ? button.spin.markerY : 0) - height / 2
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.visible
        onClicked: button.spin.toggleScreen()
    }
}
