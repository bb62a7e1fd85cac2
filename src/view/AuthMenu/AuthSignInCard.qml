import QtQuick
import Pellucor.Ui
import Pellucor.View

// The sign-in panel: e-mail and password, the way to a new password, and the way to a new account.
DialogFrame {
    id: card

    required property UiRoot ui
    function state(name) { const s = card.ui ? (card.ui.revision, card.ui.lookup(name)) : undefined; return s === undefined ? null : s; }
    function focusFirst() { email.forceActiveFocus(); }

    title: "Sign in"

    Column {
        id: form
        width: parent.width
        spacing: Theme.gap

        AuthField {
            id: email
            objectName: "loginEmail"
            width: parent.width
            input: card.state("login.loginInputEmail")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        }
        AuthField {
            objectName: "loginPassword"
            width: parent.width
            input: card.state("login.loginInputPass")
            reveal: card.state("login.showLoginPass")
        }
        AuthLink {
            objectName: "forgotLink"
            anchors.right: parent.right
            height: 40
            button: card.state("login.forgotPanelButton")
        }
        AuthButton {
            objectName: "signInButton"
            width: parent.width
            button: card.state("login.loginButton")
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.unit
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "New to the table?"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel
                color: Theme.textSecondary
            }
            AuthLink {
                objectName: "registerLink"
                anchors.verticalCenter: parent.verticalCenter
                button: card.state("login.registerPanelButton")
            }
        }
    }
}
