import QtQuick
import Pellucor.Ui
import Pellucor.View

// The loading screen between scenes. The loading logic owns all three states; any of them may
// be absent (not yet published), and then the screen draws what it has.
Item {
    id: screen
    objectName: "LoadingScreen"

    required property UiPanel panel
    required property UiLabel percent
    required property UiPicture bar

    readonly property bool shownNow: panel !== null && panel.shown

    visible: opacity > 0
    opacity: shownNow ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }

    // Nothing under the loading screen takes a touch.
    MouseArea {
        anchors.fill: parent
        enabled: screen.shownNow
        hoverEnabled: true
        preventStealing: true
    }

    // The room with the table cleared away: only the lamp, the name and the wait.
    RoomBackdrop {
        anchors.fill: parent
        showTable: false
    }

    Title {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: Theme.margin
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: Theme.margin * 2
        spacing: Theme.gap + 4

        GameProgressBar {
            id: progress
            objectName: "loadingProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 640
            // Drawn as it is, never eased: the logic already moves it a little each frame, and the
            // percent beside it must never run ahead (a scene that takes long to build would freeze
            // an eased bar short of the "100%" it stands beside).
            value: screen.bar ? screen.bar.fillAmount : 0
            visible: screen.bar === null || screen.bar.shown
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            height: Math.max(spinner.height, status.implicitHeight)

            Spinner {
                id: spinner
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                running: screen.visible
            }
            Text {
                id: status
                objectName: "loadingStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 560)
                text: screen.percent ? screen.percent.text : ""
                visible: screen.percent === null || screen.percent.shown
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
        }
    }
}
