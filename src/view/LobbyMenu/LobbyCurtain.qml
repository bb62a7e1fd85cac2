import QtQuick
import Pellucor.Ui
import Pellucor.View

// The curtain that lifts when the lobby is entered from a match: dark, then fading to the room.
Rectangle {
    id: curtain
    objectName: "lobbyCurtain"

    required property var lobby
    readonly property var tween: lobby.state("lobby.transitionOutAnim")

    color: Theme.roomDeep
    visible: lobby.shown("lobby.transitionOut") || fade.running
    opacity: 0

    TweenPlayer {
        tween: curtain.tween
        animations: ({ "out": fade })
    }
    NumberAnimation {
        id: fade
        target: curtain
        property: "opacity"
        from: 1
        to: 0
        duration: 600
        easing.type: Easing.InQuad
    }
    MouseArea { anchors.fill: parent; enabled: curtain.visible }
}
