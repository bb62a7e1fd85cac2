import QtQuick
import Pellucor.Ui
import Pellucor.View

// The session's overlays over every scene: the loading wait, the five error panels, the reward
// popup and, on top of them all, the information popup. They draw what "session." publishes; the
// buttons are the logic's. While any of them is up it holds the keyboard: Escape or Back closes
// the top one that can be closed, Enter presses its main button, and the keyboard goes back to
// where it was when the last one goes.
FocusScope {
    id: overlays
    objectName: "SessionOverlays"

    required property UiRoot ui

    function published(name) {
        const s = overlays.ui ? (overlays.ui.revision, overlays.ui.lookup(name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = published(name); return s !== null && s.shown; }
    function text(name) { const s = published(name); return s ? s.text : ""; }

    readonly property bool loading: shown("session.LoadingPanel")
    // Top first: the information popup comes on top of a panel (a 426 shows both).
    readonly property var stack: [info, reward, collide, update, server, maintenance, network]
    readonly property var topPanel: {
        for (let i = 0; i < stack.length; ++i)
            if (stack[i].open)
                return stack[i];
        return null;
    }
    readonly property bool modal: loading || topPanel !== null
    property Item returnFocus: null

    onModalChanged: {
        if (modal) {
            returnFocus = Window.activeFocusItem;
            overlays.forceActiveFocus();
        } else {
            const back = returnFocus !== null ? returnFocus : sceneLoader();
            returnFocus = null;
            if (back)
                back.forceActiveFocus();
        }
    }
    // A scene under a panel may still move the keyboard (a form slides in after a reply): while a
    // panel is up it comes back here, and the scene gets it where it wanted it once the panel goes,
    // so an Enter meant for the panel never sends the form under it.
    onActiveFocusChanged: if (!activeFocus && modal) Qt.callLater(overlays.reclaimKeyboard)
    function reclaimKeyboard() {
        if (!modal || activeFocus)
            return;
        const moved = Window.activeFocusItem;
        if (moved !== null)
            returnFocus = moved;
        overlays.forceActiveFocus();
    }
    // The scene's view beside us, for when the item that had the keyboard went meanwhile.
    function sceneLoader() {
        const siblings = parent ? parent.children : [];
        for (let i = 0; i < siblings.length; ++i)
            if (siblings[i] instanceof Loader)
                return siblings[i];
        return null;
    }

    Keys.onEscapePressed: (event) => { overlays.closeTop(); event.accepted = true; }
    Keys.onBackPressed: (event) => { overlays.closeTop(); event.accepted = true; }
    Keys.onReturnPressed: (event) => { if (topPanel) topPanel.pressPrimary(); event.accepted = true; }
    Keys.onEnterPressed: (event) => { if (topPanel) topPanel.pressPrimary(); event.accepted = true; }
    function closeTop() {
        // A panel without a way back (an update, another device) stays until the player chooses.
        if (topPanel && topPanel.closer)
            topPanel.closer.Click();
        else if (!topPanel && waitCancel !== null && waitCancel.shown)
            waitCancel.Click();
    }
    // A wait that can be given up (the browser's part of a Google sign-in) offers its way out.
    readonly property UiButton waitCancel: published("session.waitCancel")

    // ---------------------------------------------------------------- the wait

    // Up, and holding every touch, while a request is out; named, so a test that presses buttons
    // can wait for it to go first.
    Item {
        id: wait
        objectName: "sessionWait"
        anchors.fill: parent
        // Shown a moment after the request goes, so a quick reply never flashes it; the touches are
        // held back at once.
        property bool late: false
        visible: overlays.loading
        Timer {
            interval: 180
            running: overlays.loading
            onTriggered: wait.late = true
        }
        Connections {
            target: overlays
            function onLoadingChanged() { if (!overlays.loading) wait.late = false; }
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
        }
        Rectangle {
            anchors.fill: parent
            color: "#8c05070a"
            opacity: wait.late ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
        }
        Rectangle {
            objectName: "sessionLoading"
            anchors.centerIn: parent
            width: 132
            height: 132
            radius: Theme.radius + 4
            color: Theme.surfaceRaised
            border.width: Theme.border
            border.color: Theme.outline
            opacity: wait.late ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
            Spinner {
                anchors.centerIn: parent
                width: 72
                height: 72
                running: wait.late
            }
        }
        // Under the spinner, in a card of its own: what the wait is for and the way out of it.
        Rectangle {
            objectName: "sessionWaitCancel"
            anchors.top: parent.verticalCenter
            anchors.topMargin: 66 + Theme.gap
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 2 * Theme.padding, 520)
            height: waitColumn.implicitHeight + 2 * Theme.padding
            radius: Theme.radius + 4
            color: Theme.surfaceRaised
            border.width: Theme.border
            border.color: Theme.outline
            visible: overlays.waitCancel !== null && overlays.waitCancel.shown
            opacity: wait.late ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
            Column {
                id: waitColumn
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.padding
                spacing: Theme.padding
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: overlays.text("session.waitText")
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.textSecondary
                }
                GameButton {
                    objectName: "sessionWaitCancelButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, 280)
                    primary: false
                    text: overlays.waitCancel ? overlays.waitCancel.text : ""
                    onClicked: overlays.waitCancel.Click()
                }
            }
        }
    }

    // ---------------------------------------------------------------- the panels

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: opacity > 0.001
        opacity: overlays.topPanel !== null ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
        // The panels are modal: nothing under them takes a touch.
        MouseArea {
            anchors.fill: parent
            enabled: overlays.topPanel !== null
            hoverEnabled: true
            preventStealing: true
        }
    }

    SessionDialog {
        id: network
        objectName: "networkErrorPanel"
        property UiButton closer: primary
        anchors.centerIn: parent
        panel: overlays.published("session.NetworkErrorPanel")
        picture: "session/offline"
        title: "No connection"
        message: "The game could not reach its servers. Check your connection, then try again."
        primary: overlays.published("session.networkErrorClose")
        secondary: overlays.published("session.quitGame")
    }
    SessionDialog {
        id: maintenance
        objectName: "maintenancePanel"
        property UiButton closer: primary
        anchors.centerIn: parent
        panel: overlays.published("session.MaintenancePanel")
        picture: "session/maintenance"
        title: "Under maintenance"
        message: "The servers are being looked after. Please come back in a little while."
        primary: overlays.published("session.maintenanceClose")
        secondary: overlays.published("session.quitGame")
    }
    SessionDialog {
        id: server
        objectName: "serverProblemPanel"
        property UiButton closer: primary
        anchors.centerIn: parent
        panel: overlays.published("session.ServerProblemPanel")
        picture: "session/server"
        title: "Server problem"
        message: "Something went wrong on our side. Please try again in a moment."
        primary: overlays.published("session.serverProblemClose")
        secondary: overlays.published("session.quitGame")
    }
    SessionDialog {
        id: update
        objectName: "forceUpdatePanel"
        property UiButton closer: null
        anchors.centerIn: parent
        panel: overlays.published("session.ForceUpdatePanel")
        picture: "session/update"
        title: "Update needed"
        message: "A newer version of Pellucor is out. Update the game to keep playing."
        primary: overlays.published("session.openStore")
        secondary: overlays.published("session.quitGame")
    }
    SessionDialog {
        id: collide
        objectName: "accountCollidePanel"
        property UiButton closer: null
        anchors.centerIn: parent
        panel: overlays.published("session.AccountCollidePanel")
        picture: "session/devices"
        title: "Signed in elsewhere"
        message: "Your account has just been signed in on another device. Sign in again to play here."
        primary: overlays.published("session.signInAgain")
        secondary: overlays.published("session.quitGame")
    }

    SessionReward {
        id: reward
        property UiButton closer: overlays.published("session.rewardClose")
        anchors.centerIn: parent
        ui: overlays.ui
    }

    SessionDialog {
        id: info
        objectName: "infoPanel"
        property UiButton closer: primary
        anchors.centerIn: parent
        panel: overlays.published("session.InfoPanel")
        picture: "session/info"
        title: "Notice"
        message: overlays.text("session.information")
        primary: overlays.published("session.infoClose")
    }
}
