import QtQuick
import Pellucor.View

// The first-run tour of the lobby: one card a step with the guide, a spotlight on what the step is
// about and a pointing hand. Next moves on, Skip ends it; either way it never comes back.
Item {
    id: tour
    objectName: "lobbyTutorial"

    required property var lobby
    property Item carousel: null
    property Item bar: null

    readonly property bool open: lobby.shown("lobby.tutorial")
    readonly property var events: lobby.state("lobby.tutorial.events")
    readonly property int count: events ? events.count : 0
    readonly property int step: {
        for (let i = 0; i < count; ++i)
            if (lobby.shown("lobby.tutorial.step." + i))
                return i;
        return -1;
    }
    readonly property int mood: {
        for (let i = 0; i < count; ++i)
            if (lobby.shown("lobby.tutorial.character." + i))
                return i % 4;
        return 0;
    }
    readonly property string spot: lobby.shown("lobby.tutorial.spot") ? lobby.text("lobby.tutorial.spot") : ""

    readonly property var texts: [
        { title: "Welcome to Pellucor", body: "Real opponents, real stakes. Here is the lobby in a few steps." },
        { title: "Ranked matches", body: "Pick an entry fee on this card and meet a player of your level. The winner takes twice the fee." },
        { title: "Private rooms", body: "Swipe to the rooms: open one and send its code to a friend, or type theirs to join." },
        { title: "Training", body: "Warm up against the computer for free, at three levels." },
        { title: "Your account", body: "The shop, the leaders, your profile, wallet, inbox and friends live down here." }
    ]

    // The area a spot lights, in this item's units.
    readonly property rect target: {
        if (spot === "bottomBar" && bar !== null)
            return Qt.rect(bar.x + bar.width / 2 - 500, bar.y + 4, 1000, bar.height - 8);
        if (spot.length > 0 && carousel !== null)
            return Qt.rect(carousel.x + carousel.width / 2 - 460, carousel.y + 4, 920, carousel.height - 44);
        return Qt.rect(0, 0, 0, 0);
    }

    visible: opacity > 0.01
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    // Each step tells the tutorial once its card is on screen, so that its spot opens. Told after
    // the bindings of the new step have settled, never on a timer of the view's own.
    function tellAppeared() {
        if (tour.events && tour.step >= 0 && tour.open)
            tour.events.Activate(tour.step, "appeared");
    }
    onStepChanged: if (step >= 0) Qt.callLater(tour.tellAppeared)
    // A step about a mode brings that mode's card to the front, as a press on its knob would.
    readonly property var cardOfSpot: ({ "ranked": 0, "rooms": 1, "training": 2 })
    onSpotChanged: {
        const card = cardOfSpot[spot];
        if (card !== undefined && carousel !== null && carousel.knobs)
            carousel.knobs.Activate(card, "click");
    }
    onOpenChanged: if (open && step >= 0) Qt.callLater(tour.tellAppeared)

    // The dimming, with a hole over the spot when there is one.
    Item {
        anchors.fill: parent
        readonly property rect hole: tour.target
        readonly property bool lit: hole.width > 0
        Rectangle { color: Theme.scrim; x: 0; y: 0; width: parent.width; height: parent.lit ? parent.hole.y : parent.height }
        Rectangle { color: Theme.scrim; visible: parent.lit; x: 0; y: parent.hole.y; width: parent.hole.x; height: parent.hole.height }
        Rectangle { color: Theme.scrim; visible: parent.lit; x: parent.hole.x + parent.hole.width; y: parent.hole.y; width: parent.width - x; height: parent.hole.height }
        Rectangle { color: Theme.scrim; visible: parent.lit; x: 0; y: parent.hole.y + parent.hole.height; width: parent.width; height: parent.height - y }
        Rectangle {
            visible: parent.lit
            x: parent.hole.x - 4; y: parent.hole.y - 4
            width: parent.hole.width + 8; height: parent.hole.height + 8
            radius: Theme.radius + 8
            color: "transparent"
            border.width: 3
            border.color: Theme.accent
        }
        MouseArea { anchors.fill: parent; enabled: tour.open; hoverEnabled: true }
    }

    // The pointing hand, just outside the spot's right edge and bobbing toward it: inside the spot
    // it would cover what the step is about (a fee, a prize, a button).
    Image {
        id: hand
        objectName: "tutorialHand"
        visible: tour.lobby.shown("lobby.tutorial.hand") && tour.target.width > 0
        width: 84; height: 84
        x: tour.target.x + tour.target.width + 10 + bob
        y: tour.target.y + tour.target.height * 0.5 - height / 2
        // The picture points up; turned, it points left at the spot.
        rotation: -90
        property real bob: 0
        source: Theme.picture("hud/hand")
        sourceSize: Qt.size(168, 168)
        SequentialAnimation on bob {
            running: hand.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: -10; duration: 420; easing.type: Easing.InOutSine }
            NumberAnimation { from: -10; to: 0; duration: 420; easing.type: Easing.InOutSine }
        }
    }

    // The step's card.
    Rectangle {
        id: card
        objectName: "tutorialCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: tour.spot === "bottomBar" ? parent.height * 0.36 : (tour.spot.length > 0 ? parent.height - height - 120 : (parent.height - height) / 2)
        Behavior on y { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }
        width: 820
        height: 200
        radius: Theme.radius + 4
        border.width: Theme.border
        border.color: Theme.accentDeep
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surface }
        }

        TutorialCoach {
            id: coach
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.gap }
            width: 150; height: 150
            mood: tour.mood
        }
        Column {
            anchors { left: coach.right; right: parent.right; top: parent.top; leftMargin: Theme.gap; rightMargin: Theme.padding; topMargin: Theme.padding }
            spacing: Theme.unit
            Text {
                width: parent.width
                text: tour.step >= 0 && tour.step < tour.texts.length ? tour.texts[tour.step].title : ""
                textFormat: Text.PlainText
                font.family: Theme.displayFamily
                font.pixelSize: Theme.fontHeading
                font.weight: Font.Bold
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: tour.step >= 0 && tour.step < tour.texts.length ? tour.texts[tour.step].body : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel
                color: Theme.textSecondary
            }
        }
        Row {
            anchors { right: parent.right; bottom: parent.bottom; margins: Theme.gap }
            spacing: Theme.gap
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: tour.count
                    Rectangle {
                        required property int index
                        width: index === tour.step ? 22 : 10
                        height: 10
                        radius: 5
                        color: index === tour.step ? Theme.accent : Theme.outlineBright
                    }
                }
            }
            GameButton {
                objectName: "tutorialSkip"
                primary: false
                implicitWidth: 150
                height: Theme.touchSmall
                text: tour.lobby.text("lobby.tutorial.skip")
                onClicked: tour.lobby.click("lobby.tutorial.skip")
            }
            GameButton {
                objectName: "tutorialNext"
                implicitWidth: 150
                height: Theme.touchSmall
                text: tour.lobby.text("lobby.tutorial.next")
                onClicked: tour.lobby.click("lobby.tutorial.next")
            }
        }
    }
}
