import QtQuick
import Pellucor.Ui
import Pellucor.View

// The lobby. The account header sits in the top band, the mode carousel in the middle and the bar
// of the other screens along the bottom; the lobby's panels open over them, and the shop's, the
// account's and the lists' panels open over everything. Escape or Back closes the top panel.
Item {
    id: view
    objectName: "LobbyMenuView"

    required property UiRoot ui

    function state(name) {
        const s = view.ui ? (view.ui.revision, view.ui.lookup(name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    function text(name) { const s = state(name); return s !== null && s.text !== undefined ? s.text : ""; }
    function source(name) { const s = state(name); return s !== null && s.source !== undefined ? s.source : ""; }
    function click(name) { const s = state(name); if (s !== null) s.Click(); }

    // The lobby's own panels, top first; Escape closes the first one that is open.
    function closeTopPanel() {
        if (shown("lobby.tutorial")) {
            click("lobby.tutorial.skip");
            return true;
        }
        if (shown("lobby.roomPvpPanel") && !shown("lobby.panelStarting")) {
            click("lobby.leaveRoomButton");
            return true;
        }
        if (shown("lobby.matchmakingPanel")) {
            if (shown("lobby.closeMatchBtn"))
                click("lobby.closeMatchBtn");
            else if (shown("lobby.leaveFoundMatch"))
                click("lobby.leaveFoundMatch");
            return true;
        }
        if (shown("lobby.panelRejoinPvp")) {
            click("lobby.declineRejoinButton");
            return true;
        }
        if (shown("network.panelRejoinPvp")) {
            click("network.declineRejoinButton");
            return true;
        }
        if (shown("lobby.settingsPanel")) {
            click("lobby.closeSettings");
            return true;
        }
        return false;
    }

    readonly property bool lobbyPanelOpen: shown("lobby.usernamePanel") || shown("lobby.tutorial")
        || shown("lobby.roomPvpPanel") || shown("lobby.matchmakingPanel") || shown("lobby.panelRejoinPvp")
        || shown("network.panelRejoinPvp") || shown("lobby.settingsPanel")

    focus: true
    // A panel that closes takes the keyboard with it: the lobby takes it back, so that Escape and
    // the arrows go on working. An open panel's own controls keep it.
    function reclaimKeys() {
        const holder = Window.activeFocusItem;
        if (holder === null || !holder.visible || !holder.enabled || holder === Window.contentItem)
            view.forceActiveFocus();
    }
    onLobbyPanelOpenChanged: Qt.callLater(view.reclaimKeys)
    // The same when the keyboard is left with nobody, as after another screen's panel closes.
    Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() { Qt.callLater(view.reclaimKeys); }
    }
    // A panel of the layers over the lobby is closed first, also when the keyboard has drifted back
    // here (its focused control went, and the layer has not taken the keys back yet).
    function closeTopOfAll() {
        for (const layer of [listsLayer, accountLayer, shopLayer])
            if (layer.modal)
                return layer.closeTop();
        return view.closeTopPanel();
    }
    Keys.onEscapePressed: function(event) { event.accepted = view.closeTopOfAll(); }
    Keys.onBackPressed: function(event) { event.accepted = view.closeTopOfAll(); }
    Keys.onLeftPressed: function(event) { event.accepted = !view.lobbyPanelOpen && carousel.step(-1); }
    Keys.onRightPressed: function(event) { event.accepted = !view.lobbyPanelOpen && carousel.step(1); }

    RoomBackdrop {
        anchors.fill: parent
        showBalls: false
    }

    AccountHeader {
        ui: view.ui
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 96
    }

    ModeCarousel {
        id: carousel
        lobby: view
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 104; bottom: bar.top; bottomMargin: Theme.unit }
        // Not under a panel of the layers either: its drag would take the pointer from the panel's
        // own (the banners' swipe).
        interactive: !view.lobbyPanelOpen && !shopLayer.modal && !accountLayer.modal && !listsLayer.modal
    }

    LobbyBar {
        id: bar
        lobby: view
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 104
    }

    Text {
        objectName: "lobbyVersion"
        anchors { right: parent.right; bottom: bar.top; rightMargin: Theme.gap; bottomMargin: 2 }
        text: view.text("lobby.appVersion")
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption - 2
        color: Theme.textMuted
    }

    NetworkPanel { lobby: view; anchors.fill: parent }
    RejoinOffer { lobby: view; anchors.fill: parent }
    LobbySettings { lobby: view; anchors.fill: parent }
    SearchPanel { lobby: view; anchors.fill: parent }
    LobbyRoomPanel { lobby: view; anchors.fill: parent }
    UsernamePrompt { lobby: view; anchors.fill: parent }
    LobbyTutorial { lobby: view; anchors.fill: parent; carousel: carousel; bar: bar }
    LobbyCurtain { lobby: view; anchors.fill: parent }

    ShopLayer { id: shopLayer; ui: view.ui; anchors.fill: parent }
    AccountLayer { id: accountLayer; ui: view.ui; anchors.fill: parent }
    ListsLayer { id: listsLayer; ui: view.ui; anchors.fill: parent }
}
