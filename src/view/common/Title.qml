import QtQuick
import Pellucor.View

// The game's name as it stands on its title screens: wide capitals under the lamp beside an
// 8-ball, and the kind of game beneath between two rules.
Item {
    id: title

    implicitWidth: column.width
    implicitHeight: column.height

    Column {
        id: column
        spacing: 10

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 22

            Image {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2
                source: Theme.picture("eightball")
                width: 92
                height: 92
                sourceSize: Qt.size(184, 184)
                smooth: true
            }

            Item {
                width: name.width
                height: name.height
                // The lamp's glow behind the letters: two soft offset copies.
                Text {
                    x: 0; y: 5
                    text: name.text; font: name.font; textFormat: Text.PlainText
                    color: "#000000"; opacity: 0.55
                }
                Text {
                    id: name
                    text: "PELLUCOR"
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.fontDisplay
                    font.weight: Font.Black
                    font.letterSpacing: 10
                    color: Theme.textPrimary
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 120; height: 2; radius: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#00f2c14e" }
                    GradientStop { position: 1; color: Theme.accent }
                }
            }
            Text {
                text: "8-BALL POOL"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel + 4
                font.weight: Font.DemiBold
                font.letterSpacing: Theme.trackingWide
                color: Theme.accent
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 120; height: 2; radius: 1
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.accent }
                    GradientStop { position: 1; color: "#00f2c14e" }
                }
            }
        }
    }
}
