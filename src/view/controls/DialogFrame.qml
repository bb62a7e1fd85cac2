import QtQuick
import Pellucor.View

// The frame of a panel or dialog: a raised card with a title bar and an optional close button.
// Its children go into the body below the title.
Item {
    id: frame

    property string title: ""
    property bool closable: false
    default property alias content: body.data
    signal closeClicked()

    implicitWidth: 640
    implicitHeight: titleBar.height + body.childrenRect.height + Theme.padding * 2

    // Shadow: three widening, fading rims.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -(index + 1) * 6
            anchors.topMargin: -(index + 1) * 4
            radius: Theme.radius + (index + 1) * 6
            color: "transparent"
            border.width: 6
            border.color: Qt.rgba(0, 0, 0, 0.22 - index * 0.06)
        }
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: Theme.radius + 4
        border.width: Theme.border
        border.color: Theme.outline
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surface }
        }
        // A thin gold line under the top edge ties the frame to the game's accent.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.border + 4; leftMargin: Theme.radius * 2; rightMargin: Theme.radius * 2 }
            height: 3
            radius: 1.5
            color: Theme.accent
            opacity: 0.85
        }
    }

    Item {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: frame.title.length > 0 || frame.closable ? Theme.touch + Theme.unit : Theme.padding

        Text {
            anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.padding + 4; rightMargin: Theme.gap }
            text: frame.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHeading
            font.weight: Font.Bold
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        IconButton {
            id: closeButton
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.gap }
            glyph: "close"
            visible: frame.closable
            width: frame.closable ? implicitWidth : 0
            onClicked: frame.closeClicked()
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom; leftMargin: Theme.padding + 4; rightMargin: Theme.padding + 4; bottomMargin: Theme.padding }
    }
}
