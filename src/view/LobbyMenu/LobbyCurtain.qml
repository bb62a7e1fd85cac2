import QtQuick
import Pellucor.Ui
import Pellucor.View

// The curtain that lifts when the lobby is entered from a match: dark, then fading to the room.
Rectangle {
    id: curtain
    objectName: "lobbyCurtain"

    required property var lobby
    readonly property var level: lobby.state("lobby.transitionOutLevel")

    color: Theme.roomDeep
    // The lobby lifts it on its own clock, so that it is gone exactly when the lobby says.
    visible: lobby.shown("lobby.transitionOut")
    opacity: level !== null ? level.value : 0
    MouseArea { anchors.fill: parent; enabled: curtain.visible }
}
