import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// Training: a practice match against the computer on this device, free, at three levels.
ModeCard {
    id: card
    objectName: "trainingCard"

    required property var lobby
    readonly property var levels: lobby.state("lobby.training")

    title: "Training"
    subtitle: "Practise against the computer. No fee, no ranking."
    crest: Theme.lobbyTraining

    Row {
        anchors.centerIn: parent
        spacing: Theme.padding
        Repeater {
            model: card.levels
            delegate: T.Button {
                id: level
                required property var row
                required property int index
                objectName: "training-" + row.env
                width: 230
                height: 250
                focusPolicy: Qt.StrongFocus
                scale: down ? 0.96 : (hovered ? 1.03 : 1)
                Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }
                onClicked: card.levels.Activate(index, "play")

                background: Rectangle {
                    radius: Theme.radius
                    border.width: level.visualFocus ? 3 : Theme.border
                    border.color: level.visualFocus ? Theme.accentBright : (level.hovered ? Theme.lobbyTraining : Theme.outlineBright)
                    gradient: Gradient {
                        GradientStop { position: 0; color: level.hovered ? Theme.lobbyHover : Theme.surfaceRaised }
                        GradientStop { position: 1; color: Theme.surfaceSunken }
                    }
                }
                contentItem: Column {
                    spacing: Theme.gap
                    topPadding: Theme.unit
                    // One ball a level of difficulty.
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: -14
                        Repeater {
                            model: level.index + 1
                            Ball {
                                required property int index
                                radius: 36
                                color: Theme.lobbyLevelBalls[Math.min(level.index, Theme.lobbyLevelBalls.length - 1)]
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: level.row.name
                        textFormat: Text.PlainText
                        font.family: Theme.displayFamily
                        font.pixelSize: Theme.fontHeading
                        font.weight: Font.Bold
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Play"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        font.weight: Font.DemiBold
                        font.capitalization: Font.AllUppercase
                        font.letterSpacing: Theme.trackingLabel
                        color: Theme.lobbyTraining
                    }
                }
            }
        }
    }
    Text {
        anchors.centerIn: parent
        visible: card.levels !== null && card.levels.count === 0
        text: card.levels ? card.levels.emptyText : ""
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        color: Theme.textSecondary
    }
}
