import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// The lobby's settings: music, sound effects and the daily reminder, the graphics quality, and the
// version. Every switch shows what the lobby holds and flips it there.
LobbyModal {
    id: settings
    objectName: "lobbySettings"

    required property var lobby

    open: lobby.shown("lobby.settingsPanel")

    DialogFrame {
        anchors.centerIn: parent
        width: 720
        title: "Settings"
        closable: true
        onCloseClicked: settings.lobby.click("lobby.closeSettings")

        Column {
            width: parent.width
            spacing: Theme.unit
            Repeater {
                model: ["lobby.musicOn", "lobby.soundOn", "lobby.reminderOn"]
                GameToggle {
                    id: toggle
                    required property string modelData
                    readonly property var target: settings.lobby.state(modelData)
                    objectName: "setting-" + modelData.split(".")[1]
                    width: parent.width
                    text: target ? target.text : ""
                    checked: target ? target.on : false
                    enabled: target !== null
                    // The switch shows what the lobby holds, never its own guess.
                    onToggled: {
                        if (target)
                            target.Flip(checked);
                        checked = Qt.binding(function() { return toggle.target ? toggle.target.on : false; });
                    }
                }
            }
            Item { width: 1; height: Theme.unit }
            Text {
                text: "Graphics quality"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textPrimary
            }
            Row {
                id: levels
                width: parent.width
                spacing: Theme.unit
                Repeater {
                    model: 3
                    T.Button {
                        id: level
                        required property int index
                        readonly property var target: settings.lobby.state("lobby.quality." + index)
                        readonly property bool chosen: target !== null && target.on
                        objectName: "quality-" + index
                        width: (levels.width - Theme.unit * 2) / 3
                        height: Theme.touchSmall
                        enabled: target !== null
                        focusPolicy: Qt.StrongFocus
                        onClicked: if (target) target.Flip(true)
                        background: Rectangle {
                            radius: Theme.radiusSmall
                            color: level.chosen ? Theme.accent : (level.hovered ? Theme.outline : Theme.surfaceSunken)
                            border.width: level.visualFocus ? 3 : Theme.border
                            border.color: level.visualFocus ? Theme.accentBright : (level.chosen ? Theme.accentDeep : Theme.outline)
                        }
                        contentItem: Text {
                            text: level.target ? level.target.text : ""
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontLabel
                            font.weight: Font.DemiBold
                            color: level.chosen ? Theme.textOnAccent : Theme.textPrimary
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Item { width: 1; height: Theme.unit }
            Text {
                width: parent.width
                text: settings.lobby.text("lobby.appVersion")
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                color: Theme.textMuted
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
        }
    }
}
