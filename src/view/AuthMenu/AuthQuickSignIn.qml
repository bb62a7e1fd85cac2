import QtQuick
import Pellucor.Ui
import Pellucor.View

// The ways in without a form: a Google account, a guest seat, and a test account.
Column {
    id: quick

    required property UiRoot ui
    function state(name) { const s = quick.ui ? (quick.ui.revision, quick.ui.lookup(name)) : undefined; return s === undefined ? null : s; }

    spacing: Theme.gap

    Row {
        width: parent.width
        spacing: Theme.gap
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: (parent.width - playNow.width) / 2 - Theme.gap; height: 2; radius: 1; color: Theme.outline }
        Text {
            id: playNow
            text: "Or play right away"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.letterSpacing: Theme.trackingLabel
            font.capitalization: Font.AllUppercase
            color: Theme.textSecondary
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: (parent.width - playNow.width) / 2 - Theme.gap; height: 2; radius: 1; color: Theme.outline }
    }
    AuthQuickButton {
        objectName: "googleButton"
        width: parent.width
        light: true
        picture: "login/google"
        button: quick.state("login.googleButton")
    }
    AuthQuickButton {
        objectName: "guestButton"
        width: parent.width
        picture: "login/guest"
        button: quick.state("login.guestButton")
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.unit
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: Theme.picture("login/flask")
            sourceSize: Qt.size(48, 48)
        }
        AuthLink {
            objectName: "testLink"
            anchors.verticalCenter: parent.verticalCenter
            button: quick.state("login.testButton")
        }
    }
}
