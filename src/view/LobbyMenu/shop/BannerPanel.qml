import QtQuick
import Pellucor.View

// The banners after a sign-in: the cards side by side, swiped or stepped through, each closed on
// its own or all at once.
Item {
    id: panel

    required property Item host

    readonly property var cards: host.state("contenBanner")
    readonly property bool open: host.shown("bannerPanel")
    readonly property int count: cards !== null ? cards.count : 0

    visible: open

    /// Moves to the next card (1) or the one before (-1).
    function step(by) {
        strip.currentIndex = Math.max(0, Math.min(panel.count - 1, strip.currentIndex + by));
    }
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }

    ListView {
        id: strip
        objectName: "bannerStrip"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -40
        width: parent.width
        height: 300
        orientation: ListView.Horizontal
        spacing: Theme.padding
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - 800) / 2
        preferredHighlightEnd: (width + 800) / 2
        highlightMoveDuration: Theme.slow
        boundsBehavior: Flickable.StopAtBounds
        model: panel.cards
        delegate: BannerCard {
            required property var row
            required property int index
            entry: row
            width: 800
            height: 300
            opacity: ListView.isCurrentItem ? 1 : 0.55
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
            onOpened: panel.cards.Activate(index, "open")
            onClosed: panel.cards.Activate(index, "close")
        }
    }

    // Where the player is among the cards.
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: strip.bottom; topMargin: Theme.padding }
        spacing: Theme.unit + 4
        visible: panel.count > 1
        Repeater {
            model: panel.count
            Rectangle {
                required property int index
                width: index === strip.currentIndex ? 28 : 12
                height: 12
                radius: 6
                color: index === strip.currentIndex ? Theme.accent : Theme.outlineBright
                Behavior on width { NumberAnimation { duration: Theme.moderate } }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    onClicked: strip.currentIndex = parent.index
                }
            }
        }
    }

    GameButton {
        objectName: "bannerCloseAll"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        primary: false
        text: panel.count > 1 ? "Close all" : "Close"
        onClicked: panel.host.click("CloseAllBanner")
    }
}
