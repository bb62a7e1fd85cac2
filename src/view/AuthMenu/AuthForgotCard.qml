import QtQuick
import Pellucor.Ui
import Pellucor.View

// The forgotten-password panel: one e-mail, and a mail with a way to a new password.
DialogFrame {
    id: card

    required property UiRoot ui
    function state(name) { const s = card.ui ? (card.ui.revision, card.ui.lookup(name)) : undefined; return s === undefined ? null : s; }
    function focusFirst() { email.forceActiveFocus(); }

    title: "Reset password"

    Column {
        id: form
        width: parent.width
        spacing: Theme.gap

        Text {
            width: parent.width
            text: "Enter the e-mail of your account and we will send you a link to choose a new password."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            lineHeight: 1.15
            color: Theme.textSecondary
        }
        AuthField {
            id: email
            objectName: "forgotEmail"
            width: parent.width
            input: card.state("login.ForgotPassInputEmail")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        }
        AuthButton {
            objectName: "sendResetButton"
            width: parent.width
            button: card.state("login.sendForgotButton")
        }
        AuthLink {
            objectName: "backToSignIn"
            anchors.horizontalCenter: parent.horizontalCenter
            button: card.state("login.loginPanelButton")
        }
    }
}
