import QtQuick
import Pellucor.View

// Shown for a scene that has no view yet, so the player sees the room and a word, not a void.
Item {
    id: view
    objectName: "MissingView"

    property string scene: ""

    RoomBackdrop {
        anchors.fill: parent
        showBalls: false
    }

    DialogFrame {
        anchors.centerIn: parent
        width: 620
        height: 250
        title: "Almost there"

        Column {
            width: parent.width
            spacing: Theme.gap
            Text {
                width: parent.width
                text: "This part of the game is still being built."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textPrimary
            }
            Row {
                spacing: Theme.gap
                Spinner { width: 32; height: 32; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.scene.length > 0 ? view.scene : "No scene"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    width: 460
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLabel
                    color: Theme.textSecondary
                }
            }
        }
    }
}
