import QtQuick
import Pellucor.Ui
import Pellucor.View

// One piece of the sign-in screen that slides in and out with the named tweens "in" and "out" that
// the logic plays. Hidden until its first "in"; while it is not in, it takes no input, so Tab and
// the pointer pass it by.
Item {
    id: panel

    property UiTween tween: null
    /// How far it travels, canvas units: it comes in from the right and leaves to the left.
    property real travel: 96
    readonly property bool isIn: tween !== null && tween.tweenId === "in"
    /// Raised as it starts to come in: the view puts the focus into it.
    signal comingIn()

    opacity: 0
    visible: opacity > 0.001
    enabled: isIn
    transform: Translate { id: shift; x: panel.travel }

    TweenPlayer {
        tween: panel.tween
        animations: ({ "in": showIn, "out": showOut })
    }

    ParallelAnimation {
        id: showIn
        onStarted: panel.comingIn()
        NumberAnimation { target: panel; property: "opacity"; to: 1; duration: Theme.slow; easing.type: Easing.OutCubic }
        NumberAnimation { target: shift; property: "x"; from: panel.travel; to: 0; duration: Theme.slow; easing.type: Easing.OutCubic }
    }
    ParallelAnimation {
        id: showOut
        NumberAnimation { target: panel; property: "opacity"; to: 0; duration: Theme.moderate; easing.type: Easing.InCubic }
        NumberAnimation { target: shift; property: "x"; to: -panel.travel; duration: Theme.moderate; easing.type: Easing.InCubic }
    }
}
