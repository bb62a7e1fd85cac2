import QtQuick
import Pellucor.Ui
import Pellucor.View

// Every themed control on one canvas, so one screenshot shows them all.
Item {
    id: gallery

    required property UiTween tween
    required property UiList coins

    width: 1280
    height: 720

    RoomBackdrop { anchors.fill: parent; showTable: false }

    DialogFrame {
        id: frame
        x: 60; y: 50
        width: 560; height: 600
        title: "Settings"
        closable: true

        Column {
            width: parent.width
            spacing: Theme.gap
            GameTextField { width: parent.width; placeholderText: "E-mail address" }
            GameTextField { width: parent.width; placeholderText: "Password"; secret: true; text: "hunter2" }
            GameToggle { width: parent.width; text: "Music"; checked: true }
            GameToggle { width: parent.width; text: "Sound effects"; checked: false }
            GameToggle { width: parent.width; text: "Reminders"; enabled: false }
        }
    }

    Column {
        x: 680; y: 60
        spacing: Theme.gap + 4
        GameButton { text: "Play ranked" }
        GameButton { text: "Training"; primary: false }
        GameButton { text: "Delete account"; destructive: true }
        GameButton { text: "Unavailable"; enabled: false }
        Row {
            spacing: Theme.gap
            IconButton { glyph: "back" }
            IconButton { glyph: "settings" }
            IconButton { glyph: "close" }
            Spinner { anchors.verticalCenter: parent.verticalCenter }
        }
        GameProgressBar { width: 520; value: 0.62 }
        GameProgressBar { width: 520; value: 0.01 }
        Row {
            spacing: Theme.gap
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Nice shot!"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                color: Theme.textPrimary
            }
            EmojiText { text: "\u{1F3B1}\u{1F525}\u{1F60E}"; font.pixelSize: 40 }
        }
    }

    Rectangle {
        id: pulse
        objectName: "tweenTarget"
        x: 1180; y: 620; width: 40; height: 40; radius: 20
        color: Theme.accent
        NumberAnimation on opacity { id: fadeIn; running: false; from: 0; to: 1; duration: 300 }
        NumberAnimation on opacity { id: fadeOut; running: false; from: 1; to: 0; duration: 300 }
    }
    TweenPlayer {
        tween: gallery.tween
        animations: ({ "in": fadeIn, "out": fadeOut })
    }

    CoinFlight { anchors.fill: parent; coins: gallery.coins }
}
