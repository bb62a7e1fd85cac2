import QtQuick
import QtQuick.Window
import Pellucor.Ui
import Pellucor.View

// The client's window. Everything is laid out on a canvas of at least 1280 x 720 units that is
// scaled to fit the window; the canvas grows along the window's longer side, so from 4:3 to 21:9
// nothing is cut and nothing is letterboxed.
Window {
    id: window

    required property UiRoot ui
    required property SceneViews views

    width: Theme.canvasWidth
    height: Theme.canvasHeight
    minimumWidth: 640
    minimumHeight: 360
    title: "Pellucor"
    color: Theme.roomDeep

    function published(name) {
        const state = (window.ui.revision, window.ui.lookup(name));
        return state === undefined ? null : state;
    }

    Item {
        id: canvas

        readonly property real fit: Math.min(window.width / Theme.canvasWidth, window.height / Theme.canvasHeight)
        width: window.width / fit
        height: window.height / fit
        scale: fit
        transformOrigin: Item.TopLeft

        Loader {
            id: scene

            readonly property string sceneName: window.ui.activeScene

            anchors.fill: parent
            focus: true

            // Looked up here rather than bound: a binding on the name may not have caught up yet
            // when its change handler runs.
            function show() {
                const viewUrl = window.views.ViewFor(sceneName);
                if (sceneName.length === 0)
                    sourceComponent = splash;
                else if (viewUrl.toString().length > 0)
                    setSource(viewUrl, { ui: window.ui });
                else
                    sourceComponent = missing;
            }
            onSceneNameChanged: show()
            onStatusChanged: {
                // A view that fails to build still leaves the player a screen.
                if (status === Loader.Error)
                    sourceComponent = missing;
            }
            Component.onCompleted: show()
        }

        Component {
            id: splash
            Item {
                objectName: "Splash"
                RoomBackdrop { anchors.fill: parent; showBalls: false }
                Title { anchors.horizontalCenter: parent.horizontalCenter; y: parent.height * 0.2 }
            }
        }
        Component {
            id: missing
            MissingView { scene: window.ui.activeScene }
        }

        CoinFlight {
            anchors.fill: parent
            coins: window.published("collectCoins")
            visible: coins !== null
        }

        LoadingScreen {
            anchors.fill: parent
            panel: window.published("loadingScreen")
            percent: window.published("loadingText")
            bar: window.published("loadingBar")
        }

        // Above the loading screen: an error during a load must be seen.
        SessionOverlays {
            anchors.fill: parent
            ui: window.ui
        }
    }
}
