import QtQuick
import Pellucor.Ui
import Pellucor.View

// The registration panel: e-mail, the password twice, and the referral code a friend gave.
DialogFrame {
    id: card

    required property UiRoot ui
    function state(name) { const s = card.ui ? (card.ui.revision, card.ui.lookup(name)) : undefined; return s === undefined ? null : s; }
    function focusFirst() { email.forceActiveFocus(); }

    title: "Create account"

    Column {
        id: form
        width: parent.width
        spacing: Theme.gap - 4

        AuthField {
            id: email
            objectName: "registerEmail"
            width: parent.width
            input: card.state("login.registInputEmail")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        }
        AuthField {
            objectName: "registerPassword"
            width: parent.width
            input: card.state("login.registInputPass")
            reveal: card.state("login.showRegistPass")
        }
        AuthField {
            objectName: "registerConfirm"
            width: parent.width
            input: card.state("login.registInputConfirmPass")
            reveal: card.state("login.showRegistConfirmPass")
        }
        AuthField {
            objectName: "registerCode"
            width: parent.width
            input: card.state("login.registInputCode")
            font.capitalization: Font.AllUppercase
        }
        AuthButton {
            objectName: "registerButton"
            width: parent.width
            button: card.state("login.registerButton")
        }
        AuthLink {
            objectName: "toSignInLink"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 44
            button: card.state("login.loginPanelButton")
        }
    }
}
