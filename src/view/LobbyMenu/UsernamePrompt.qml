import QtQuick
import Pellucor.View

// A new player names themselves before anything else; the prompt stays until a name is saved.
Item {
    id: prompt
    objectName: "usernamePrompt"

    required property var lobby
    readonly property var field: lobby.state("lobby.inputUsername")
    readonly property var tween: lobby.state("lobby.usernamePanelAnim")

    visible: lobby.shown("lobby.usernamePanel") || slideOut.running

    onVisibleChanged: if (visible && lobby.shown("lobby.usernamePanel")) nameField.forceActiveFocus()

    TweenPlayer {
        tween: prompt.tween
        animations: ({ "in": slideIn, "out": slideOut })
    }
    ParallelAnimation {
        id: slideIn
        NumberAnimation { target: frame; property: "opacity"; from: 0; to: 1; duration: Theme.slow; easing.type: Easing.OutCubic }
        NumberAnimation { target: frame; property: "scale"; from: 0.9; to: 1; duration: Theme.slow; easing.type: Easing.OutBack }
    }
    ParallelAnimation {
        id: slideOut
        NumberAnimation { target: frame; property: "opacity"; to: 0; duration: Theme.moderate; easing.type: Easing.InCubic }
        NumberAnimation { target: frame; property: "scale"; to: 0.92; duration: Theme.moderate; easing.type: Easing.InCubic }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: frame.opacity
        MouseArea { anchors.fill: parent; enabled: prompt.lobby.shown("lobby.usernamePanel"); hoverEnabled: true }
    }

    DialogFrame {
        id: frame
        anchors.centerIn: parent
        width: 640
        title: "Choose your name"
        enabled: prompt.lobby.shown("lobby.usernamePanel")

        Column {
            width: parent.width
            spacing: Theme.padding
            Text {
                width: parent.width
                text: "This is the name your opponents see at the table."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
            }
            GameTextField {
                id: nameField
                objectName: "usernameField"
                width: parent.width
                placeholderText: prompt.field ? prompt.field.placeholder : ""
                maximumLength: prompt.field ? prompt.field.maxLength : 24
                text: prompt.field ? prompt.field.text : ""
                onTextEdited: if (prompt.field) prompt.field.Edit(text)
                onAccepted: if (prompt.field) prompt.field.Submit()
                KeyNavigation.tab: saveButton
            }
            GameButton {
                id: saveButton
                objectName: "saveUsername"
                anchors.right: parent.right
                text: prompt.lobby.text("lobby.saveUsername")
                onClicked: prompt.lobby.click("lobby.saveUsername")
                KeyNavigation.tab: nameField
            }
        }
    }
}
