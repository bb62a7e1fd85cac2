import QtQuick
import Pellucor.View

// The leaderboard: the best players, each with their place, tier and points.
ShopModal {
    id: board
    objectName: "leaderboardPanel"

    required property Item host

    readonly property var rows: host.state("contenBoards")
    readonly property bool busy: rows !== null && rows.busy
    readonly property int count: rows !== null ? rows.count : 0

    open: host.shown("leaderboardPanel")
    title: "Leaderboard"
    frameWidth: 900
    closeName: "CloseLeaderboard"
    onCloseClicked: host.click("CloseLeaderboard")

    Item {
        width: parent.width
        // As tall as its rows (ten fill the canvas); a wait or an empty board keeps a modest size.
        height: heading.height + Theme.unit
                + (board.busy || board.count === 0 ? 260 : board.count * 46 + (board.count - 1) * 4)

        Item {
            id: heading
            width: parent.width
            height: 32
            Repeater {
                model: [
                    { text: "#", x: 0, w: 72, align: Text.AlignHCenter },
                    { text: "Player", x: 88, w: 300, align: Text.AlignLeft },
                    { text: "Tier", x: parent.width - 120 - 24 - 24 - 200, w: 200, align: Text.AlignLeft },
                    { text: "Points", x: parent.width - 144, w: 120, align: Text.AlignRight }
                ]
                Text {
                    required property var modelData
                    x: modelData.x
                    width: modelData.w
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: modelData.align
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.Bold
                    font.letterSpacing: Theme.trackingLabel
                    font.capitalization: Font.AllUppercase
                    color: Theme.textMuted
                }
            }
        }
        ListView {
            id: list
            anchors { left: parent.left; right: parent.right; top: heading.bottom; topMargin: Theme.unit; bottom: parent.bottom }
            clip: true
            spacing: 4
            interactive: contentHeight > height
            model: board.rows
            opacity: board.busy ? 0.35 : 1
            delegate: LeaderboardRow {
                required property var row
                entry: row
                width: ListView.view.width
                height: 46
            }
        }
        Spinner {
            anchors.centerIn: list
            visible: board.busy
        }
        Column {
            anchors.centerIn: list
            width: parent.width - Theme.margin * 2
            spacing: Theme.gap
            visible: !board.busy && board.count === 0
            KeyedPicture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                key: "rank/0"
                opacity: 0.6
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: board.rows !== null ? board.rows.emptyText : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
            }
        }
    }
}
