import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// The account screen's panels over the lobby: the profile with its avatars and equipment, the wallet
// with the password and authenticator panels, the histories, and the small questions and notices.
// They draw what "account." publishes and forward presses; the rules are the logic's. While one is
// open the layer holds the keyboard: Escape or Back closes the top one, Enter presses its main
// button, Tab moves between its controls, and the keyboard goes back to where it was when the last
// one closes.
FocusScope {
    id: panels
    objectName: "AccountLayer"

    required property UiRoot ui

    function state(name) {
        const s = panels.ui ? (panels.ui.revision, panels.ui.lookup("account." + name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown === true; }
    function text(name) { const s = state(name); return s !== null && s.text !== undefined ? s.text : ""; }
    function source(name) { const s = state(name); return s !== null && s.source !== undefined ? s.source : ""; }
    function click(name) { const s = state(name); if (s !== null) s.Click(); }

    // Top first, each with what Escape and Enter press.
    readonly property var stack: [
        { panel: "quitPanel", close: "CancelQuitGame", accept: "ExitGame" },
        { panel: "deleteAccountPanel", close: "CancelDeleteAccount", accept: "DeleteAccount" },
        { panel: "demoPanel", close: "closeDemoPanel", accept: "closeDemoPanel" },
        { panel: "successPayout", close: "closeSuccessPayout", accept: "closeSuccessPayout" },
        { panel: "successDeposit", close: "closeSuccessDeposit", accept: "closeSuccessDeposit" },
        { panel: "pinPanel", close: "closePin", accept: "PayoutBalanceButton" },
        { panel: "totpMissingPanel", close: "closeTotpMissing", accept: "setUpTotp" },
        { panel: "totpPanel", close: "closeTotp", accept: "closeTotp" },
        { panel: "historyPanel", close: "closeHistory", accept: "" },
        { panel: "walletPanel", close: "closeWallet", accept: "" },
        { panel: "profilePanel", close: "closeProfile", accept: "" }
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
            panels.forceActiveFocus();
        } else {
            const back = returnFocus;
            returnFocus = null;
            if (back)
                back.forceActiveFocus();
        }
    }

    Keys.onEscapePressed: (event) => { event.accepted = panels.closeTop(); }
    Keys.onBackPressed: (event) => { event.accepted = panels.closeTop(); }
    Keys.onReturnPressed: (event) => { event.accepted = panels.pressTop(); }
    Keys.onEnterPressed: (event) => { event.accepted = panels.pressTop(); }
    // Nothing under an open panel hears a key; Tab still moves between its controls.
    Keys.onPressed: (event) => {
        event.accepted = panels.modal && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab;
    }
    function closeTop() {
        if (!topPanel)
            return false;
        click(topPanel.close);
        return true;
    }
    function pressTop() {
        if (!topPanel || topPanel.accept.length === 0 || !shown(topPanel.accept))
            return false;
        const s = state(topPanel.accept);
        if (s.interactable === false)
            return true;
        s.Click();
        return true;
    }

    ProfilePanel { anchors.fill: parent; host: panels }
    WalletPanel { anchors.fill: parent; host: panels }
    HistoryPanel { anchors.fill: parent; host: panels }
    TotpPanel { anchors.fill: parent; host: panels }
    PinPanel { anchors.fill: parent; host: panels }
    AccountDialog {
        anchors.fill: parent
        host: panels
        panel: "successDeposit"
        closer: "closeSuccessDeposit"
        accept: "closeSuccessDeposit"
        title: "Deposit received"
        picture: "account/success"
        message: "Your deposit has arrived in your shop balance."
    }
    AccountDialog {
        anchors.fill: parent
        host: panels
        panel: "successPayout"
        closer: "closeSuccessPayout"
        accept: "closeSuccessPayout"
        title: "Withdrawal sent"
        picture: "account/success"
        message: "Your withdrawal is on its way to your wallet."
    }
    AccountDialog {
        anchors.fill: parent
        host: panels
        panel: "totpMissingPanel"
        closer: "closeTotpMissing"
        accept: "setUpTotp"
        acceptText: "Set up"
        cancel: "closeTotpMissing"
        title: "No authenticator yet"
        picture: "session/info"
        message: "A withdrawal is confirmed with a code from an authenticator app, and none is set up for this account. Set one up first, then withdraw."
    }
    AccountDialog {
        anchors.fill: parent
        host: panels
        panel: "demoPanel"
        closer: "closeDemoPanel"
        accept: "closeDemoPanel"
        title: "Guest account"
        picture: "session/info"
        message: "You are playing as a guest. Sign in with an account to use your profile, wallet and shop."
    }
    AccountDialog {
        id: deletion
        anchors.fill: parent
        host: panels
        panel: "deleteAccountPanel"
        closer: "CancelDeleteAccount"
        accept: "DeleteAccount"
        acceptText: "Delete"
        acceptDestructive: true
        cancel: "CancelDeleteAccount"
        title: "Delete account"
        message: "Your account, balances and items go for good. Why are you leaving?"
        frameWidth: 700

        Repeater {
            model: panels.state("reasonDeleteAcc")
            T.Button {
                id: reason
                required property var row
                required property int index
                objectName: "deleteReason." + index
                width: deletion.width > 0 ? parent.width : 0
                height: 48
                focusPolicy: Qt.StrongFocus
                onClicked: panels.state("reasonDeleteAcc").Activate(index, "select")
                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: reason.row.selected ? Theme.lobbyHover : (reason.hovered ? Theme.surfaceRaised : Theme.surfaceSunken)
                    border.width: reason.visualFocus ? 3 : 1
                    border.color: reason.visualFocus ? Theme.accentBright : (reason.row.selected ? Theme.accent : Theme.outline)
                }
                contentItem: Row {
                    leftPadding: Theme.gap
                    spacing: Theme.gap
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22; height: 22; radius: 11
                        color: "transparent"
                        border.width: 2
                        border.color: reason.row.selected ? Theme.accent : Theme.outlineBright
                        Rectangle {
                            anchors.centerIn: parent
                            width: 10; height: 10; radius: 5
                            visible: reason.row.selected === true
                            color: Theme.accent
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: reason.row.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        color: Theme.textPrimary
                    }
                }
            }
        }
    }
    AccountDialog {
        anchors.fill: parent
        host: panels
        panel: "quitPanel"
        closer: "CancelQuitGame"
        accept: "ExitGame"
        acceptText: "Quit"
        cancel: "CancelQuitGame"
        title: "Quit the game?"
        picture: "login/power"
        message: "The table will be waiting for you."
    }
}
