import QtQuick
import Pellucor.Ui
import Pellucor.View

// The sign-in scene: the game's name and the ways in without a form on the left, and on the right
// the panel of the moment (sign-in, registration or a new password), each sliding in and out as the
// logic plays its tweens. It draws what "login." publishes and forwards every press; Escape and
// Back go to the logic's back button, which closes the top panel or asks to quit.
Item {
    id: view
    objectName: "AuthMenuView"

    required property UiRoot ui

    function state(name) {
        const s = view.ui ? (view.ui.revision, view.ui.lookup(name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    /// The loading screen covers the scene: nothing typed may act under it.
    readonly property bool covered: shown("loadingScreen")

    // Puts the keyboard into the panel that is up, so a player can type at once.
    function focusPanel() {
        if (covered)
            return;
        if (signIn.isIn)
            signInCard.focusFirst();
        else if (register.isIn)
            registerCard.focusFirst();
        else if (forgot.isIn)
            forgotCard.focusFirst();
    }
    onCoveredChanged: if (!covered) focusPanel()

    focus: true
    Keys.onEscapePressed: (event) => { view.goBack(); event.accepted = true; }
    Keys.onBackPressed: (event) => { view.goBack(); event.accepted = true; }
    function goBack() {
        const back = state("login.back");
        if (back && !covered)
            back.Click();
    }

    RoomBackdrop {
        anchors.fill: parent
    }

    // Under the content, so the quit question dims it too.
    Text {
        anchors { right: parent.right; top: parent.top; rightMargin: Theme.margin; topMargin: Theme.margin * 0.6 }
        text: "Version " + view.ui.version
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption
        font.letterSpacing: 0.5
        color: Theme.textMuted
    }

    Item {
        id: content
        anchors.fill: parent
        enabled: !view.covered

        // Two columns about the middle, whatever the width of the window.
        readonly property real columnWidth: 520
        readonly property real leftX: width / 2 - Theme.margin - columnWidth
        readonly property real rightX: width / 2 + Theme.margin

        Title {
            id: title
            x: content.leftX + (content.columnWidth - width * scale) / 2
            y: 64
            scale: Math.min(1, content.columnWidth / Math.max(1, width))
            transformOrigin: Item.TopLeft
        }

        AuthPanel {
            id: quick
            x: content.leftX
            y: 330
            width: content.columnWidth
            height: quickColumn.height
            travel: -64
            tween: view.state("login.loginAnim.1")
            AuthQuickSignIn {
                id: quickColumn
                width: parent.width
                ui: view.ui
            }
        }

        AuthPanel {
            id: topCodes
            x: content.leftX
            y: 236
            width: content.columnWidth
            height: codesColumn.height
            travel: -64
            tween: view.state("login.RegisterAnim.1")
            // A dark card of its own: the table behind would show through the codes.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -Theme.gap - 4
                radius: Theme.radius + 4
                color: "#e60e141a"
                border.width: Theme.border
                border.color: Theme.outline
            }
            AuthTopCodes {
                id: codesColumn
                width: parent.width
                ui: view.ui
            }
        }

        AuthPanel {
            id: signIn
            x: content.rightX
            anchors.verticalCenter: parent.verticalCenter
            width: content.columnWidth
            height: signInCard.implicitHeight
            tween: view.state("login.loginAnim.0")
            onComingIn: view.focusPanel()
            AuthSignInCard {
                id: signInCard
                objectName: "signInPanel"
                width: parent.width
                height: implicitHeight
                ui: view.ui
            }
        }

        AuthPanel {
            id: register
            x: content.rightX
            anchors.verticalCenter: parent.verticalCenter
            width: content.columnWidth
            height: registerCard.implicitHeight
            tween: view.state("login.RegisterAnim.0")
            onComingIn: view.focusPanel()
            AuthRegisterCard {
                id: registerCard
                objectName: "registerPanel"
                width: parent.width
                height: implicitHeight
                ui: view.ui
            }
        }

        AuthPanel {
            id: forgot
            x: content.rightX
            anchors.verticalCenter: parent.verticalCenter
            width: content.columnWidth
            height: forgotCard.implicitHeight
            tween: view.state("login.ForgotAnim.0")
            onComingIn: view.focusPanel()
            AuthForgotCard {
                id: forgotCard
                objectName: "forgotPanel"
                width: parent.width
                height: implicitHeight
                ui: view.ui
            }
        }

        AuthIconButton {
            objectName: "quitButton"
            anchors { left: parent.left; top: parent.top; leftMargin: Theme.gap; topMargin: Theme.gap }
            picture: "login/power"
            visible: view.state("login.quitButton") !== null
            onClicked: { const b = view.state("login.quitButton"); if (b) b.Click(); }
        }

        AuthQuitDialog {
            anchors.fill: parent
            ui: view.ui
        }
    }
}
