import QtQuick
import Pellucor.View

// The banners after a sign-in: the cards side by side, swiped or stepped through, each closed on
// its own or all at once.
Item {
    id: panel

    required property Item host

    objectName: "bannerPanel"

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

    Text {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: strip.top; bottomMargin: Theme.padding }
        text: "What's new"
        textFormat: Text.PlainText
        font.family: Theme.displayFamily
        font.pixelSize: Theme.fontTitle
        font.weight: Font.Bold
        color: Theme.textPrimary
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
        // The margins centre the first and last cards even before the strip has moved at all.
        leftMargin: (width - 800) / 2
        rightMargin: (width - 800) / 2
        preferredHighlightBegin: (width - 800) / 2
        preferredHighlightEnd: (width + 800) / 2
        highlightMoveDuration: Theme.slow
        boundsBehavior: Flickable.StopAtBounds
        model: panel.cards
        // Cards that come into an empty strip (or a strip made before its list) start at the first.
        onCountChanged: if (count > 0 && (currentIndex < 0 || currentIndex >= count)) currentIndex = 0
        delegate: BannerCard {
            required property var row
            required property int index
            objectName: "banner-" + index
            entry: row
            current: ListView.isCurrentItem
            width: 800
            height: 300
            opacity: ListView.isCurrentItem ? 1 : 0.55
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
            onOpened: panel.cards.Activate(index, "open")
            onClosed: panel.cards.Activate(index, "close")
        }
    }

    // An empty list still answers the sign-in's greeting, and says so on a card of its own.
    Rectangle {
        anchors.centerIn: strip
        width: 800
        height: 300
        radius: Theme.radius
        visible: panel.count === 0
        color: Theme.surface
        border.width: Theme.border
        border.color: Theme.outline
    }
    Column {
        anchors.centerIn: strip
        width: 640
        spacing: Theme.gap
        visible: panel.count === 0
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            source: Theme.picture("lists/envelope")
            sourceSize: Qt.size(144, 144)
            opacity: 0.7
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: panel.cards !== null ? panel.cards.emptyText : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.textSecondary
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
        objectName: "CloseAllBanner"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        primary: false
        text: panel.count > 1 ? "Close all" : "Close"
        onClicked: panel.host.click("CloseAllBanner")
    }
}
