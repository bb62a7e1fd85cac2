import QtQuick
import Pellucor.View

// The face of one mode in the carousel: a raised card with a coloured crest, a title and a line
// under it. Its children go into the body. A card that is not in front takes no input.
Item {
    id: card

    property string title: ""
    property string subtitle: ""
    property color crest: Theme.accent
    property bool active: false
    // Only the edge of the card shows at the side of the screen: its face, without words.
    property bool peek: false
    default property alias content: body.data

    // Shadow under the card.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        radius: Theme.radius + 8
        color: "#88000000"
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Theme.radius + 8
        clip: true
        border.width: Theme.border
        border.color: card.active ? Theme.outlineBright : Theme.outline
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }
        // The crest: a band of the mode's colour across the top with a soft glow below it.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 6
            color: card.crest
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 6 }
            height: 90
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(card.crest.r, card.crest.g, card.crest.b, 0.18) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    Column {
        id: heading
        visible: !card.peek
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Theme.margin; rightMargin: Theme.margin; topMargin: Theme.padding + 6 }
        spacing: 2
        Text {
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Bold
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: card.subtitle
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }

    Item {
        id: body
        enabled: card.active
        visible: !card.peek
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: parent.bottom; leftMargin: Theme.margin; rightMargin: Theme.margin; topMargin: Theme.padding; bottomMargin: Theme.padding + 4 }
    }
}
