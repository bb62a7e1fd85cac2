import QtQuick
import Pellucor.Ui
import Pellucor.View

// The match's settings: sound, music and vibration, the shot controls, and the way out. Every
// switch shows the stored state the HUD holds and flips it there.
DialogFrame {
    id: settings

    property var hud: null
    signal leaveClicked()

    function state(name) { return hud ? hud.state(name) : null; }

    readonly property var musicOn: state("hud.musicOn")
    readonly property var soundOn: state("hud.soundOn")
    readonly property var vibrating: state("hud.vibrating")
    readonly property var tapToAim: state("hud.tapToAim")
    readonly property var aimingWheelOn: state("hud.aimingWheelOn")
    readonly property var cueSensitivity: state("hud.cueSensitivity")
    readonly property var powerBarRight: state("hud.powerBarRight")
    readonly property var tryAgain: state("hud.tryAgainButton")

    title: "Settings"
    closable: true
    width: 980

    Column {
        width: parent.width
        spacing: Theme.padding
        Row {
            id: columns
            width: parent.width
            spacing: Theme.margin

            Column {
                width: (columns.width - Theme.margin) / 2
                spacing: 0
                Repeater {
                    model: [
                        { label: "Music", key: "musicOn" },
                        { label: "Sound effects", key: "soundOn" },
                        { label: "Vibration", key: "vibrating" },
                        { label: "Tap to aim", key: "tapToAim" },
                        { label: "Aiming wheel", key: "aimingWheelOn" }
                    ]
                    GameToggle {
                        id: toggle
                        required property var modelData
                        readonly property var target: settings[modelData.key]
                        objectName: "setting-" + modelData.key
                        width: parent.width
                        height: Theme.touch - 8
                        text: modelData.label
                        checked: target ? target.on : false
                        enabled: target !== null
                        // The switch shows what the HUD holds, never its own guess.
                        onToggled: {
                            if (target)
                                target.Flip(checked);
                            checked = Qt.binding(function() { return toggle.target ? toggle.target.on : false; });
                        }
                    }
                }
            }

            Column {
                width: (columns.width - Theme.margin) / 2
                spacing: Theme.unit
                Choice {
                    objectName: "setting-cueSensitivity"
                    width: parent.width
                    label: "Cue sensitivity"
                    options: ["Slow", "Normal", "Fast"]
                    current: settings.cueSensitivity ? Math.round(settings.cueSensitivity.value) : 1
                    onChosen: function(index) {
                        if (settings.cueSensitivity) {
                            settings.cueSensitivity.Move(index);
                            settings.hud.sound("hud.soundSmall");
                        }
                    }
                }
                Choice {
                    objectName: "setting-powerBar"
                    width: parent.width
                    label: "Power bar"
                    options: ["Left", "Right"]
                    current: settings.powerBarRight && settings.powerBarRight.on ? 1 : 0
                    onChosen: function(index) {
                        if (settings.powerBarRight)
                            settings.powerBarRight.Flip(index === 1);
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.gap
            GameButton {
                objectName: "settingsTryAgain"
                visible: settings.tryAgain !== null && settings.tryAgain.shown
                primary: false
                text: "Play again"
                onClicked: settings.tryAgain.Click()
            }
            GameButton {
                objectName: "settingsLeave"
                destructive: true
                text: "Leave table"
                onClicked: settings.leaveClicked()
            }
        }
    }
}
