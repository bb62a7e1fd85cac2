import QtQuick
import Pellucor.Ui
import Pellucor.View

// The sign-in scene as the client's window stacks it: the scene's view on the canvas, the loading
// screen and the session's overlays over it. A focus scope, as the window's scene loader is, so
// the keyboard the view hands around stays inside it.
FocusScope {
    id: stage

    required property UiRoot ui
    function published(name) { const s = stage.ui.published[name]; return s === undefined ? null : s; }

    Item {
        id: canvas

        readonly property real fit: Math.min(stage.width / Theme.canvasWidth, stage.height / Theme.canvasHeight)
        width: stage.width / fit
        height: stage.height / fit
        scale: fit
        transformOrigin: Item.TopLeft

        AuthMenuView {
            anchors.fill: parent
            ui: stage.ui
            focus: true
        }
        LoadingScreen {
            anchors.fill: parent
            panel: stage.published("loadingScreen")
            percent: stage.published("loadingText")
            bar: stage.published("loadingBar")
        }
        SessionOverlays {
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
