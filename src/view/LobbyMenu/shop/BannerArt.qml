import QtQuick
import Pellucor.View

// A banner card's own picture, shown until the banner's picture has come and whenever it cannot:
// a lit strip of cloth in a wooden rail, a rack of balls and the game's name.
Rectangle {
    id: art

    /// The game's name on the cloth; a card that only peeks in from the side goes without it.
    property bool titled: true

    radius: Theme.radius
    color: Theme.woodDark
    clip: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: Theme.radius - 6
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.feltShadow }
            GradientStop { position: 0.45; color: Theme.feltLit }
            GradientStop { position: 1; color: Theme.felt }
        }
        // The lamp's pool of light.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: parent.height * 1.4
            radius: width / 2
            color: Theme.lampLight
            opacity: 0.08
        }
        Row {
            anchors { left: parent.left; leftMargin: parent.width * 0.08; verticalCenter: parent.verticalCenter }
            spacing: -6
            Repeater {
                model: ["#f2c14e", "#2a56c6", "#d8342c", "#141414", "#e9782b"]
                Ball {
                    required property string modelData
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: (index % 2 === 0 ? -1 : 1) * art.height * 0.08
                    radius: art.height * 0.1
                    color: modelData
                }
            }
        }
        Column {
            anchors { right: parent.right; rightMargin: parent.width * 0.07; verticalCenter: parent.verticalCenter }
            spacing: 4
            visible: art.titled
            Text {
                anchors.right: parent.right
                text: "PELLUCOR"
                textFormat: Text.PlainText
                font.family: Theme.displayFamily
                font.pixelSize: Math.round(art.height * 0.18)
                font.weight: Font.Black
                font.letterSpacing: 4
                color: Theme.textPrimary
            }
            Text {
                anchors.right: parent.right
                text: "8-BALL POOL"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Math.round(art.height * 0.085)
                font.weight: Font.DemiBold
                font.letterSpacing: Theme.trackingWide
                color: Theme.accent
            }
        }
    }
}
