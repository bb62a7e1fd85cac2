import QtQuick
import QtQuick.Shapes
import Pellucor.View

// One player's panel: portrait inside the shot-clock ring, name, tier badge, group and the balls
// still to pot. The panel of the player on turn lights up and counts down; the other rests.
// `mirrored` lays it out from the right edge (the opponent's side).
Item {
    id: panel

    property var nameState: null
    property var avatarState: null
    property var rankState: null
    property var groupState: null
    property var timerTextState: null
    property var timerImageState: null
    property var darkState: null
    property var balls: []
    property bool mirrored: false

    readonly property bool active: darkState !== null && darkState.shown
    readonly property real fill: timerImageState ? timerImageState.fillAmount : 1
    readonly property string seconds: timerTextState ? timerTextState.text : ""
    readonly property color clockColour: fill > 0.5 ? Theme.cloth : fill > 0.2 ? Theme.accent : Theme.danger

    implicitWidth: 420
    implicitHeight: 104

    // Mirrored inside only: the panel's own place is its parent's to say.
    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: panel.mirrored
        LayoutMirroring.childrenInherit: true

        // The card, warm-edged while it is this player's turn.
        Rectangle {
            id: card
            anchors.fill: parent
            anchors.leftMargin: 40
            radius: Theme.radius
            color: "#d9121820"
            border.width: Theme.border
            border.color: panel.active ? Theme.accent : Theme.outline
            Behavior on border.color { ColorAnimation { duration: Theme.moderate } }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
                height: parent.height * 0.45
                radius: Theme.radius - 2
                color: "#0dffffff"
            }
        }

        // Portrait and clock.
        Item {
            id: portrait
            width: 104
            height: 104
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.surfaceSunken
                border.width: Theme.border
                border.color: Theme.outline
            }
            Shape {
                anchors.fill: parent
                layer.enabled: true; layer.samples: 4
                opacity: panel.active ? 1 : 0.25
                Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
                ShapePath {
                    strokeColor: panel.active ? panel.clockColour : Theme.textMuted
                    strokeWidth: 7
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 52; centerY: 52
                        radiusX: 47; radiusY: 47
                        startAngle: -90
                        // The ring empties clockwise as the seconds run out.
                        sweepAngle: 360 * Math.max(0.001, panel.fill)
                    }
                }
            }
            Avatar {
                anchors.centerIn: parent
                width: 80
                height: 80
                key: panel.avatarState ? panel.avatarState.source : ""
                rim: panel.active ? Theme.accentBright : Theme.outlineBright
            }
            // The dark face of the clock over the portrait, with the seconds left.
            Rectangle {
                anchors.centerIn: parent
                width: 80
                height: 80
                radius: 40
                color: "#b3000000"
                visible: panel.active && panel.seconds.length > 0 && panel.seconds !== "-"
                Text {
                    anchors.centerIn: parent
                    text: panel.seconds
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.fontHeading + 4
                    font.weight: Font.Bold
                    color: panel.fill > 0.2 ? Theme.textPrimary : Theme.danger
                }
            }
            SequentialAnimation on scale {
                running: panel.active && panel.fill <= 0.2 && panel.fill > 0
                loops: Animation.Infinite
                NumberAnimation { to: 1.06; duration: 250; easing.type: Easing.OutQuad }
                NumberAnimation { to: 1.0; duration: 250; easing.type: Easing.InQuad }
                onStopped: portrait.scale = 1
            }
        }

        Column {
            anchors { left: portrait.right; right: parent.right; top: parent.top; leftMargin: 12; rightMargin: Theme.gap; topMargin: 10 }
            spacing: 4

            // Name and tier badge.
            Item {
                width: parent.width
                height: 34
                Image {
                    id: badge
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    source: panel.rankState && panel.rankState.source.length > 0 ? Theme.picture(panel.rankState.source) : ""
                    sourceSize: Qt.size(96, 96)
                    smooth: true
                    visible: source.toString().length > 0
                }
                Text {
                    anchors { left: badge.right; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 6 }
                    text: panel.nameState ? panel.nameState.text : ""
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    maximumLineCount: 1
                }
            }

            // The group this player shoots at.
            Text {
                width: parent.width
                height: 20
                text: panel.groupState && panel.groupState.text.length > 0 ? panel.groupState.text : "Open table"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Font.DemiBold
                font.letterSpacing: Theme.trackingLabel
                font.capitalization: Font.AllUppercase
                color: panel.groupState && panel.groupState.text.length > 0 ? Theme.accent : Theme.textMuted
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            // The balls still to pot, over their empty sockets.
            Row {
                spacing: 4
                Repeater {
                    model: 7
                    Item {
                        id: slot
                        required property int index
                        readonly property var picture: index < panel.balls.length ? panel.balls[index] : null
                        width: 28
                        height: 28
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "#0a0e12"
                            border.width: 1
                            border.color: Theme.outline
                        }
                        HudBall {
                            anchors.centerIn: parent
                            radius: 13
                            key: slot.picture ? slot.picture.source : ""
                            opacity: slot.picture ? slot.picture.opacity : 0
                            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
                        }
                    }
                }
            }
        }
    }
}
