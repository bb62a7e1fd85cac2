import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A fee to play for: the coin and the entry fee, and under it what the winner takes.
T.Button {
    id: tile

    property string fee: ""
    property string prize: ""
    property bool marked: false
    // A small tile (the room's fee row) has a smaller coin and figure.
    readonly property bool compact: height < 90
    readonly property real coin: compact ? 26 : 40

    implicitWidth: 180
    implicitHeight: 132
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.5
    scale: down ? 0.96 : (hovered ? 1.03 : 1)
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    background: Rectangle {
        radius: Theme.radius
        border.width: tile.visualFocus || tile.marked ? 3 : Theme.border
        border.color: tile.visualFocus || tile.marked ? Theme.accentBright : (tile.hovered ? Theme.accent : Theme.outlineBright)
        gradient: Gradient {
            GradientStop { position: 0; color: tile.hovered ? Theme.lobbyHover : Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }
    }

    // The coin and the fee, and the prize under them, in the middle of the tile.
    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: tile.width
            spacing: 4
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.unit
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: tile.coin; height: tile.coin
                    source: Theme.picture("coin")
                    sourceSize: Qt.size(80, 80)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, tile.width - tile.coin - Theme.unit - (tile.compact ? Theme.unit * 2 : Theme.gap * 2))
                    text: tile.fee
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: tile.compact ? Theme.fontBody + 2 : Theme.fontHeading + 8
                    font.weight: Font.Black
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.prize.length > 0 ? "Win " + tile.prize : ""
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel
                font.weight: Font.DemiBold
                color: Theme.cloth
                elide: Text.ElideRight
                visible: text.length > 0
            }
        }
    }
}
