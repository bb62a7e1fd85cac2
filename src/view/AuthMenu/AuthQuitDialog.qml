import QtQuick
import Pellucor.Ui
import Pellucor.View

// The question before the game closes, over a dimmed screen; it pops in and out with the tweens
// "in" and "out".
Item {
    id: dialog

    required property UiRoot ui
    function state(name) { const s = dialog.ui ? (dialog.ui.revision, dialog.ui.lookup(name)) : undefined; return s === undefined ? null : s; }
    readonly property UiTween tween: state("login.quitAnim")
    readonly property bool isIn: tween !== null && tween.tweenId === "in"

    opacity: 0
    visible: opacity > 0.001
    enabled: isIn

    TweenPlayer {
        tween: dialog.tween
        animations: ({ "in": popIn, "out": popOut })
    }
    ParallelAnimation {
        id: popIn
        onStarted: stay.forceActiveFocus()
        NumberAnimation { target: dialog; property: "opacity"; to: 1; duration: Theme.moderate; easing.type: Easing.OutCubic }
        NumberAnimation { target: frame; property: "scale"; from: 0.9; to: 1; duration: Theme.moderate; easing.type: Easing.OutBack }
    }
    NumberAnimation {
        id: popOut
        target: dialog; property: "opacity"; to: 0; duration: Theme.quick; easing.type: Easing.InCubic
    }

    // The dimmed screen takes every touch; a touch on it keeps the player in the game.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: { const b = dialog.state("login.quitCancelButton"); if (b) b.Click(); }
        }
    }

    DialogFrame {
        id: frame
        objectName: "quitDialog"
        anchors.centerIn: parent
        width: 560
        title: "Leave the table?"

        Column {
            width: parent.width
            spacing: Theme.padding

            Text {
                width: parent.width
                text: "Pellucor will close. See you at the table again soon."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                lineHeight: 1.15
                color: Theme.textSecondary
            }
            Row {
                width: parent.width
                spacing: Theme.gap
                AuthButton {
                    id: stay
                    objectName: "quitStay"
                    width: (parent.width - Theme.gap) / 2
                    primary: false
                    button: dialog.state("login.quitCancelButton")
                }
                AuthButton {
                    objectName: "quitYes"
                    width: (parent.width - Theme.gap) / 2
                    destructive: true
                    button: dialog.state("login.exitButton")
                }
            }
        }
    }
}
