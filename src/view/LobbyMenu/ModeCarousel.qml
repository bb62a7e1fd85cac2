import QtQuick
import Pellucor.Ui
import Pellucor.View

// The snapping carousel of the three modes. The lobby owns where it stands and how big each card is
// ("lobby.carousel.*"); this view moves the bar while the pointer drags and lets it go at the end.
Item {
    id: carousel
    objectName: "modeCarousel"

    required property var lobby
    property bool interactive: true

    readonly property var scroll: lobby.state("lobby.carousel.scroll")
    readonly property var cards: lobby.state("lobby.carousel.cards")
    readonly property var knobs: lobby.state("lobby.carousel.knobs")
    readonly property int count: cards ? cards.count : 0
    readonly property real value: scroll ? scroll.value : 0
    // Centre to centre, canvas units: the neighbours peek in at the sides.
    readonly property real spacing: Math.min(820, width * 0.64)
    readonly property real span: spacing * Math.max(1, count - 1)
    // The size a card has in front, which the lobby scene gives the carousel.
    readonly property real designWidth: 880
    readonly property real designHeight: 470

    /// Glides one card left (-1) or right (+1); false when there is none.
    function step(direction) {
        if (!knobs || count === 0)
            return false;
        const target = Math.round(value * (count - 1)) + direction;
        if (target < 0 || target >= count)
            return false;
        knobs.Activate(target, "click");
        return true;
    }

    // Dragging anywhere on the strip moves the bar; a tap on a side card brings it to the front.
    DragHandler {
        id: drag
        target: null
        enabled: carousel.interactive && carousel.scroll !== null
        xAxis.enabled: true
        yAxis.enabled: false
        property real startValue: 0
        onActiveChanged: {
            if (active) {
                startValue = carousel.value;
            } else if (carousel.scroll) {
                carousel.scroll.Release();
            }
        }
        onTranslationChanged: {
            if (active && carousel.scroll)
                carousel.scroll.Move(Math.max(0, Math.min(1, startValue - translation.x / carousel.span)));
        }
    }

    Repeater {
        model: carousel.cards
        delegate: Item {
            id: slot
            required property var row
            required property int index
            readonly property real offset: (index - carousel.value * Math.max(1, carousel.count - 1)) * carousel.spacing
            // Laid out at the front size and scaled, so a card keeps its layout while it grows.
            width: carousel.designWidth
            height: carousel.designHeight
            scale: row.width / carousel.designWidth
            x: carousel.width / 2 + offset - width / 2
            y: (carousel.height - 40 - height) / 2
            z: row.active ? 2 : 1
            // Where the scaled card is drawn, and whether all of it is on the strip.
            readonly property real drawnLeft: x + width * (1 - scale) / 2
            readonly property bool whole: drawnLeft >= -1 && drawnLeft + width * scale <= carousel.width + 1
            opacity: Math.max(0.35, 1 - Math.abs(offset) / carousel.spacing * 0.55)

            Loader {
                anchors.fill: parent
                sourceComponent: slot.row.name === "Ranked" ? rankedCard
                               : slot.row.name === "Rooms" ? roomsCard : trainingCard
            }
            Component {
                id: rankedCard
                RankedCard { lobby: carousel.lobby; active: slot.row.active; peek: !slot.whole }
            }
            Component {
                id: roomsCard
                RoomsCard { lobby: carousel.lobby; active: slot.row.active; peek: !slot.whole }
            }
            Component {
                id: trainingCard
                TrainingCard { lobby: carousel.lobby; active: slot.row.active; peek: !slot.whole }
            }
            // A side card is brought to the front by a tap, never pressed through.
            MouseArea {
                anchors.fill: parent
                visible: !slot.row.active
                enabled: carousel.interactive
                cursorShape: Qt.PointingHandCursor
                onClicked: if (carousel.knobs) carousel.knobs.Activate(slot.index, "click")
            }
        }
    }

    // The knobs: one a card, the front one long and gold.
    Row {
        objectName: "carouselKnobs"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
        spacing: Theme.gap
        Repeater {
            model: carousel.knobs
            delegate: Item {
                required property var row
                required property int index
                width: row.active ? 44 : 18
                height: 28
                Behavior on width { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width
                    height: 12
                    radius: 6
                    color: parent.row.active ? Theme.accent : Theme.outlineBright
                    Behavior on color { ColorAnimation { duration: Theme.moderate } }
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    enabled: carousel.interactive
                    cursorShape: Qt.PointingHandCursor
                    onClicked: carousel.knobs.Activate(parent.index, "click")
                }
            }
        }
    }
}
