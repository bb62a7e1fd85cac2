import QtQuick
import Pellucor.Ui
import Pellucor.View

// Coins flying to a balance. Each row of `coins` is one coin with its start, end, delay,
// duration and ease; the logic removes the row once the coin has landed.
Item {
    id: flight

    required property UiList coins

    Repeater {
        model: flight.coins
        Image {
            id: coin
            required property var row
            width: 36
            height: 36
            sourceSize: Qt.size(72, 72)
            source: Theme.picture(row.picture)
            x: row.fromX - width / 2
            y: row.fromY - height / 2
            opacity: 0
            Component.onCompleted: fly.start()
            SequentialAnimation {
                id: fly
                PauseAnimation { duration: Math.max(0, coin.row.delay * 1000) }
                PropertyAction { target: coin; property: "opacity"; value: 1 }
                ParallelAnimation {
                    NumberAnimation {
                        target: coin; property: "x"; to: coin.row.toX - coin.width / 2
                        duration: Math.max(0, coin.row.duration * 1000)
                        easing.type: Easing[coin.row.easing] !== undefined ? Easing[coin.row.easing] : Easing.OutCubic
                    }
                    NumberAnimation {
                        target: coin; property: "y"; to: coin.row.toY - coin.height / 2
                        duration: Math.max(0, coin.row.duration * 1000)
                        easing.type: Easing[coin.row.easing] !== undefined ? Easing[coin.row.easing] : Easing.OutCubic
                    }
                }
            }
        }
    }
}
