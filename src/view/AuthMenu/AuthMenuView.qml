import QtQuick
import Pellucor.Ui
import Pellucor.View

// The sign-in scene. For now it greets the player in the room; the sign-in screens take the
// space below the title.
Item {
    id: view
    objectName: "AuthMenuView"

    required property UiRoot ui

    RoomBackdrop {
        anchors.fill: parent
    }

    Title {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.2
        opacity: 0
        transform: Translate { id: lift; y: 24 }
        Component.onCompleted: entrance.start()
        SequentialAnimation {
            id: entrance
            PauseAnimation { duration: 150 }
            ParallelAnimation {
                NumberAnimation { target: title; property: "opacity"; to: 1; duration: Theme.slow; easing.type: Easing.OutCubic }
                NumberAnimation { target: lift; property: "y"; to: 0; duration: Theme.slow; easing.type: Easing.OutCubic }
            }
        }
    }

    Text {
        anchors { right: parent.right; top: parent.top; rightMargin: Theme.margin; topMargin: Theme.margin * 0.6 }
        text: "Version " + view.ui.version
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption
        font.letterSpacing: 0.5
        color: Theme.textMuted
    }
}
