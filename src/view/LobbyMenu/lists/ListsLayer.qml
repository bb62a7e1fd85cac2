import QtQuick
import Pellucor.Ui
import Pellucor.View

// The account screen's lists: the inbox with its open message, and the referral list with the
// invitation card. They draw what "account." publishes and forward presses; the rules are the
// logic's. While one is open the layer holds the keyboard: Escape or Back closes the top one, Enter
// presses its main button, and the keyboard goes back to where it was when the last one closes.
FocusScope {
    id: lists
    objectName: "ListsLayer"

    required property UiRoot ui

    function stateOf(name) {
        const s = lists.ui ? (lists.ui.revision, lists.ui.lookup("account." + name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = stateOf(name); return s !== null && s.shown; }
    function text(name) { const s = stateOf(name); return s !== null && s.text !== undefined ? s.text : ""; }
    function click(name) { const s = stateOf(name); if (s !== null) s.Click(); }

    // Top first, each with what Escape and Enter press.
    readonly property var stack: [
        { panel: "messagePanel", close: "closeMessage", accept: "messageClaim" },
        { panel: "inboxPanel", close: "closeInbox", accept: "" },
        { panel: "referralPanel", close: "closeReferral", accept: "ShareTextButton" }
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
            lists.forceActiveFocus();
        } else {
            const back = returnFocus;
            returnFocus = null;
            if (back)
                back.forceActiveFocus();
        }
    }

    // Tab and Backtab go round the top panel: a button of the lobby under the scrim is never reached.
    function panelItem(name) {
        return name === "messagePanel" ? messagePanel : (name === "inboxPanel" ? inboxPanel : referralPanel);
    }
    function holds(outer, item) {
        for (let it = item; it; it = it.parent)
            if (it === outer)
                return true;
        return false;
    }
    Connections {
        target: lists.Window.window
        function onActiveFocusItemChanged() {
            if (!lists.modal)
                return;
            const focused = lists.Window.activeFocusItem;
            const panel = lists.panelItem(lists.topPanel.panel);
            if (!focused || focused === lists || lists.holds(panel, focused))
                return;
            const first = panel.nextItemInFocusChain(true);
            if (first && lists.holds(panel, first))
                first.forceActiveFocus(Qt.TabFocusReason);
            else
                lists.forceActiveFocus();
        }
    }

    Keys.onEscapePressed: (event) => { event.accepted = lists.closeTop(); }
    Keys.onBackPressed: (event) => { event.accepted = lists.closeTop(); }
    Keys.onReturnPressed: (event) => { event.accepted = lists.pressTop(); }
    Keys.onEnterPressed: (event) => { event.accepted = lists.pressTop(); }
    function closeTop() {
        if (!topPanel)
            return false;
        click(topPanel.close);
        return true;
    }
    function pressTop() {
        if (!topPanel || topPanel.accept.length === 0 || !shown(topPanel.accept))
            return false;
        click(topPanel.accept);
        return true;
    }

    ReferralPanel { id: referralPanel; objectName: "referralPanel"; closeName: "closeReferral"; anchors.fill: parent; host: lists }
    InboxPanel { id: inboxPanel; objectName: "inboxPanel"; closeName: "closeInbox"; anchors.fill: parent; host: lists }
    MessagePanel { id: messagePanel; objectName: "messagePanel"; closeName: "closeMessage"; anchors.fill: parent; host: lists }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        spacing: Theme.unit
        ListsToast { anchors.horizontalCenter: parent.horizontalCenter; label: lists.stateOf("shareTextNotice") }
        ListsToast { anchors.horizontalCenter: parent.horizontalCenter; label: lists.stateOf("screenshotNotice") }
    }
}
