import QtQuick
import Pellucor.View

// The spin picker: a large cue ball on which the finger places the cue's contact, right for side spin,
// up for follow, down for draw. Lifting the finger keeps the spin and closes the picker; a tap beside
// the card closes it as it is.
Item {
    id: picker

    // The logic's spin spot (controls.spin) and the HUD's spin screen, or null.
    property var spin: null
    property var panel: null
    readonly property bool open: picker.panel !== null && picker.panel.shown && picker.spin !== null

    // The logic measures the spot against the ball drawn here.
    function measure() {
        if (picker.spin)
            picker.spin.recomputeCenterAndRadius(ballFace.width, ballFace.height);
    }
    onSpinChanged: measure()

    visible: opacity > 0
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.quick } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            enabled: picker.open
            onClicked: picker.spin.toggleScreen()
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        objectName: "spinCard"
        width: 520
        height: 600
        // The whole card within the screen at every shape, with a margin round it.
        readonly property real fit: Math.min(1, (picker.width - 2 * Theme.gap) / width,
                                             (picker.height - 2 * Theme.gap) / height)
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.outline
        border.width: Theme.border
        scale: (picker.open ? 1 : 0.92) * fit
        Behavior on scale { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutBack } }

        Text {
            id: title
            objectName: "spinTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.padding
            text: "Spin"
            color: Theme.textPrimary
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontHeading
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.padding
            text: "Touch where the cue meets the ball"
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
        }

        // The larger touch area around the ball: it passes everything to the spot.
        CueImageSpot {
            id: imageSpot
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: Theme.gap
            width: parent.width - 2 * Theme.padding
            height: width - 40
            spin: picker.spin
            enabled: picker.open
            ball: ballFace
        }

        CueBallFace {
            id: ballFace
            anchors.centerIn: imageSpot
            width: 420
            height: width
            onWidthChanged: picker.measure()
            Component.onCompleted: picker.measure()

            // The limit of the cue's reach.
            Rectangle {
                anchors.centerIn: parent
                width: 2 * (picker.spin ? picker.spin.radius : 189)
                height: width
                radius: width / 2
                color: "transparent"
                border.color: Theme.outlineBright
                border.width: 1
                opacity: 0.5
            }

            // The spot.
            Rectangle {
                width: 44
                height: 44
                radius: 22
                x: ballFace.width / 2 + (picker.spin ? picker.spin.spotX : 0) - width / 2
                y: ballFace.height / 2 + (picker.spin ? picker.spin.spotY : 0) - height / 2
                color: Theme.danger
                border.color: Theme.textPrimary
                border.width: 3
                Rectangle {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.textPrimary
                }
            }
        }
    }
}
