import QtQuick
import Pellucor.Ui
import Pellucor.View

// The lobby's shop, leaderboard and banner panel. They draw what "lobby." publishes and forward
// presses; the rules are the logic's. While one of them is open the layer holds the keyboard:
// Escape or Back closes the top one, Enter presses its main button, and the keyboard goes back to
// where it was when the last one closes.
FocusScope {
    id: layer
    objectName: "ShopLayer"

    required property UiRoot ui

    function state(name) {
        const s = layer.ui ? (layer.ui.revision, layer.ui.lookup("lobby." + name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    function text(name) { const s = state(name); return s ? s.text : ""; }
    function source(name) { const s = state(name); return s ? s.source : ""; }
    function click(name) { const s = state(name); if (s) s.Click(); }

    // Top first, each with what Escape and Enter press.
    readonly property var stack: [
        { panel: "successBuyBilliard", close: "CloseSuccessBuyBilliard", accept: "CloseSuccessBuyBilliard" },
        { panel: "successBuyAvatar", close: "CloseSuccessBuyAvatar", accept: "CloseSuccessBuyAvatar" },
        { panel: "confirmBuyPanel", close: "CancelBuy", accept: "buyConfirm" },
        { panel: "detailBuyBilliardPanel", close: "CancelBuyDetail", accept: "buyBilliard" },
        { panel: "shopPanel", close: "CloseShop", accept: "" },
        { panel: "leaderboardPanel", close: "CloseLeaderboard", accept: "" },
        { panel: "bannerPanel", close: "CloseAllBanner", accept: "" }
    ]
    readonly property var topPanel: {
        for (let i = 0; i < stack.length; ++i)
            if (shown(stack[i].panel))
                return stack[i];
        return null;
    }
    readonly property bool modal: topPanel !== null
    property Item returnFocus: null

    onModalChanged: {
        if (modal) {
            returnFocus = Window.activeFocusItem;
            layer.forceActiveFocus();
        } else {
            const back = returnFocus;
            returnFocus = null;
            if (back)
                back.forceActiveFocus();
        }
    }

    // The lobby under the layer may take the keyboard back while a panel here is up (a panel of its
    // own opening or closing): it returns here, unless a layer drawn over this one took it.
    onActiveFocusChanged: if (!activeFocus && modal) Qt.callLater(layer.reclaimKeyboard)
    // The panel on top changed (a banner opened the shop, a card opened its question): the keys are
    // for it now, not for a control left focused on the panel under it.
    onTopPanelChanged: if (topPanel !== null) Qt.callLater(layer.focusTop)
    function focusTop() {
        if (!modal || layer.heldAbove(Window.activeFocusItem))
            return;
        const focused = Window.activeFocusItem;
        if (focused !== null && focused !== layer && layer.holds(focused))
            focused.focus = false;
        layer.forceActiveFocus();
    }
    function reclaimKeyboard() {
        if (!modal || activeFocus)
            return;
        if (layer.heldAbove(Window.activeFocusItem))
            return;
        // Tab past the last control comes round to the first one here, never to the lobby below.
        const first = layer.nextItemInFocusChain(true);
        if (first !== null && layer.holds(first))
            first.forceActiveFocus();
        else
            layer.forceActiveFocus();
    }
    function holds(item) {
        for (let at = item; at !== null; at = at.parent)
            if (at === layer)
                return true;
        return false;
    }
    /// Whether `item` lies in something drawn over this layer: a later sibling (or inside one), or
    /// outside the lobby's view altogether (the session's notices over every scene). The items this
    /// layer sits in are under it.
    function heldAbove(item) {
        const host = layer.parent;
        if (item === null || host === null)
            return false;
        // The lobby's view, or anything else this layer sits in, is under it.
        for (let up = layer.parent; up !== null; up = up.parent)
            if (up === item)
                return false;
        let at = item;
        while (at !== null && at.parent !== host)
            at = at.parent;
        if (at === null)
            return item.visible && item !== layer.Window.contentItem;
        if (at === layer)
            return false;
        // The children list is not an array: the later of the two in it is drawn over the other.
        const siblings = host.children;
        for (let i = 0; i < siblings.length; ++i) {
            if (siblings[i] === layer)
                return true;
            if (siblings[i] === at)
                return false;
        }
        return false;
    }

    Keys.onEscapePressed: (event) => { event.accepted = layer.closeTop(); }
    Keys.onBackPressed: (event) => { event.accepted = layer.closeTop(); }
    Keys.onReturnPressed: (event) => { event.accepted = layer.pressTop(); }
    Keys.onEnterPressed: (event) => { event.accepted = layer.pressTop(); }
    Keys.onLeftPressed: (event) => { event.accepted = layer.modal; if (topPanel !== null && topPanel.panel === "bannerPanel") bannerPanel.step(-1); }
    Keys.onRightPressed: (event) => { event.accepted = layer.modal; if (topPanel !== null && topPanel.panel === "bannerPanel") bannerPanel.step(1); }
    // Nothing under an open panel hears a key; Tab still moves between its controls.
    Keys.onPressed: (event) => {
        event.accepted = layer.modal && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab;
    }
    function closeTop() {
        if (!topPanel)
            return false;
        click(topPanel.close);
        return true;
    }
    function pressTop() {
        if (!topPanel)
            return false;
        // Enter on a button the player moved to presses that button, not the panel's main one.
        const focused = Window.activeFocusItem;
        if (focused !== null && focused !== layer && layer.holds(focused) && focused.clicked !== undefined) {
            focused.clicked();
            return true;
        }
        if (topPanel.accept.length === 0 || !shown(topPanel.accept))
            return false;
        click(topPanel.accept);
        return true;
    }

    // Bottom first: a banner that leads to the shop opens it over the banners.
    BannerPanel { id: bannerPanel; anchors.fill: parent; host: layer }
    LeaderboardPanel { anchors.fill: parent; host: layer }
    ShopPanel { anchors.fill: parent; host: layer }
    ShopSetDetailPanel { anchors.fill: parent; host: layer }
    ShopConfirmPanel { anchors.fill: parent; host: layer }
    ShopSuccessPanel {
        anchors.fill: parent
        host: layer
        panel: "successBuyAvatar"
        picture: "successBuyAvatarImg"
        closer: "CloseSuccessBuyAvatar"
        message: "The avatar is yours. Choose it in your profile."
    }
    ShopSuccessPanel {
        anchors.fill: parent
        host: layer
        panel: "successBuyBilliard"
        picture: "successBuyBilliardImg"
        nameLabel: "successBuyBilliardName"
        closer: "CloseSuccessBuyBilliard"
        message: "The set is yours. Set its cue, table and balls in your profile."
    }
}
