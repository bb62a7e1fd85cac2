import QtQuick
import Pellucor.View

// One player of a coming match: the portrait, the name, the tier badge and name, and a line under
// them (the fee, or a mark). While `shuffling`, the portrait flips through faces: the search is on.
Item {
    id: card

    property string avatar: ""
    property string name: ""
    property string rank: ""
    property string rankName: ""
    property string footer: ""
    property color footerColor: Theme.accent
    property bool shuffling: false
    property bool empty: false
    property string emptyText: ""
    property color rim: Theme.outlineBright

    implicitWidth: 300
    implicitHeight: 380

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius + 4
        border.width: Theme.border
        border.color: card.rim
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.padding }
        spacing: Theme.unit + 2

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150; height: 150
            KeyedPicture {
                anchors.fill: parent
                visible: !card.shuffling && !card.empty
                key: card.avatar.length > 0 ? card.avatar : "avatar/1"
            }
            // The search: faces flip by until the opponent is known.
            KeyedPicture {
                id: shuffle
                property int face: 1
                anchors.fill: parent
                visible: card.shuffling
                key: "avatar/" + face
                opacity: 0.85
                Timer {
                    interval: 140
                    repeat: true
                    running: card.shuffling && card.visible
                    onTriggered: shuffle.face = shuffle.face % 8 + 1
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: card.empty
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: Theme.outline
                Text {
                    anchors.centerIn: parent
                    text: "?"
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: 72
                    font.weight: Font.Bold
                    color: Theme.textMuted
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.empty ? card.emptyText : (card.shuffling && card.name.length === 0 ? "Searching…" : card.name)
            textFormat: Text.PlainText
            wrapMode: card.empty ? Text.WordWrap : Text.NoWrap
            maximumLineCount: card.empty ? 2 : 1
            font.family: Theme.fontFamily
            font.pixelSize: card.empty ? Theme.fontBody : Theme.fontHeading - 2
            font.weight: Font.Bold
            color: card.empty || card.shuffling ? Theme.textSecondary : Theme.textPrimary
            elide: Text.ElideRight
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.unit
            visible: !card.empty && card.rank.length > 0
            height: 44
            KeyedPicture {
                width: 44; height: 44
                key: card.rank
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, card.width - 44 - Theme.padding * 2 - Theme.unit)
                text: card.shuffling ? "" : card.rankName
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel
                font.weight: Font.DemiBold
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }

    Text {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.padding }
        horizontalAlignment: Text.AlignHCenter
        text: card.footer
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
        color: card.footerColor
        elide: Text.ElideRight
    }
}
