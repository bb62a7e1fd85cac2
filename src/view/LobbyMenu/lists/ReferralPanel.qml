import QtQuick
import Pellucor.Ui
import Pellucor.View

// The referral list: the player's own code on an invitation card with its copy and share buttons,
// the players who joined with it a page at a time, the empty list, the wait and the page selector.
ListsModal {
    id: panel

    required property Item host

    open: host.shown("referralPanel")
    title: "Friends"
    frameWidth: 900
    frameHeight: 640
    onCloseClicked: host.click("closeReferral")

    readonly property var referrals: host.stateOf("contenListReferral")
    readonly property bool busy: referrals !== null && referrals.busy

    Item {
        anchors.fill: parent

        // The card a screenshot share captures; its buttons leave the picture while it is taken.
        Rectangle {
            id: card
            objectName: "referralCard"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 132
            radius: Theme.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.feltShadow }
                GradientStop { position: 1; color: Theme.felt }
            }
            border.width: Theme.border
            border.color: Theme.cloth

            Image {
                id: ball
                anchors { left: parent.left; leftMargin: Theme.padding; verticalCenter: parent.verticalCenter }
                source: Theme.picture("eightball")
                sourceSize: Qt.size(160, 160)
                width: 76
                height: 76
                smooth: true
            }
            Column {
                anchors { left: ball.right; leftMargin: Theme.padding; right: buttons.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text {
                    width: parent.width
                    text: "YOUR INVITATION CODE"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.DemiBold
                    font.letterSpacing: Theme.trackingLabel
                    color: Theme.sight
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "referralCode"
                    width: parent.width
                    text: panel.host.text("referralCodeText").length > 0 ? panel.host.text("referralCodeText") : "-"
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    font.letterSpacing: 4
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: "Friends who sign up with it bring you rewards."
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLabel
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
            Column {
                id: buttons
                anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                spacing: Theme.unit
                visible: panel.host.shown("shareButtons")
                Row {
                    anchors.right: parent.right
                    spacing: Theme.unit
                    ShareButton {
                        objectName: "copyReferralCode"
                        glyph: "copy"
                        text: panel.host.text("copyReferralCode").length > 0 ? panel.host.text("copyReferralCode") : "Copy"
                        onClicked: panel.host.click("copyReferralCode")
                    }
                    ShareButton {
                        objectName: "ShareScreenshotButton"
                        glyph: "camera"
                        text: "Card"
                        visible: panel.host.stateOf("ShareScreenshotButton") !== null
                        onClicked: panel.host.click("ShareScreenshotButton")
                    }
                }
                ShareButton {
                    objectName: "ShareTextButton"
                    anchors.right: parent.right
                    glyph: "share"
                    primary: true
                    text: "Share invitation"
                    onClicked: panel.host.click("ShareTextButton")
                }
            }
        }

        Rectangle {
            id: well
            anchors { left: parent.left; right: parent.right; top: card.bottom; topMargin: Theme.gap; bottom: selector.top; bottomMargin: Theme.unit }
            radius: Theme.radius
            color: Theme.surfaceSunken
            border.width: 1
            border.color: Theme.outline

            ListView {
                objectName: "referralList"
                anchors.fill: parent
                anchors.margins: Theme.unit
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: panel.referrals
                visible: !panel.busy
                delegate: ReferralRow {
                    width: ListView.view.width
                }
            }
            ListEmpty {
                objectName: "referralEmpty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.padding
                visible: panel.host.shown("emptyRefImg") && !panel.busy
                picture: "lists/friends"
                text: "Nobody has joined with your code yet"
                hint: "Share your invitation and play together."
            }
            Spinner {
                anchors.centerIn: parent
                visible: panel.busy
            }
        }

        PageSelector {
            id: selector
            ui: panel.host.ui
            name: "account.paginationListReferral"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            height: visible ? implicitHeight : 0
        }
    }
}
