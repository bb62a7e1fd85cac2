import QtQuick
import Pellucor.Ui
import Pellucor.View

// An opened message: its title, date and text, and for a message with a reward the claim button or
// the word that it is claimed.
ListsModal {
    id: panel

    required property Item host

    open: host.shown("messagePanel")
    title: host.text("titleMsg").length > 0 ? host.text("titleMsg") : "Message"
    frameWidth: 760
    frameHeight: 560
    onCloseClicked: host.click("closeMessage")

    readonly property bool claimable: host.shown("claimPanel")

    Item {
        anchors.fill: parent

        Text {
            id: date
            objectName: "messageDate"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            text: panel.host.text("dateMsg")
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            color: Theme.textMuted
            elide: Text.ElideRight
        }

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: date.bottom; topMargin: Theme.unit; bottom: claim.top; bottomMargin: Theme.gap }
            radius: Theme.radius
            color: Theme.surfaceSunken
            border.width: 1
            border.color: Theme.outline

            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: Theme.gap
                clip: true
                contentWidth: width
                contentHeight: body.height
                boundsBehavior: Flickable.StopAtBounds
                Text {
                    id: body
                    objectName: "messageBody"
                    width: flick.width
                    text: panel.host.text("message")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    lineHeight: 1.2
                    color: Theme.textPrimary
                }
            }
            // The text runs on below: a thin bar says how far.
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: 4
                visible: flick.contentHeight > flick.height
                y: flick.y + flick.visibleArea.yPosition * flick.height
                width: 4
                height: Math.max(24, flick.visibleArea.heightRatio * flick.height)
                radius: 2
                color: Theme.outlineBright
            }
        }

        Item {
            id: claim
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: panel.claimable ? Theme.touch + Theme.unit : 0
            visible: panel.claimable

            Image {
                id: gift
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                source: Theme.picture("lists/gift")
                sourceSize: Qt.size(128, 128)
                width: 60
                height: 60
            }
            Text {
                anchors { left: gift.right; leftMargin: Theme.gap; right: claimButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                text: panel.host.shown("messageClaimed") ? "Reward claimed" : "A reward comes with this message"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: panel.host.shown("messageClaimed") ? Theme.cloth : Theme.textSecondary
                elide: Text.ElideRight
            }
            GameButton {
                id: claimButton
                objectName: "messageClaim"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: panel.host.shown("messageClaim")
                text: "Claim"
                onClicked: panel.host.click("messageClaim")
            }
            Rectangle {
                objectName: "messageClaimed"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: panel.host.shown("messageClaimed")
                width: 200
                height: Theme.touchSmall
                radius: Theme.radius
                color: "transparent"
                border.width: Theme.border
                border.color: Theme.cloth
                Text {
                    anchors.centerIn: parent
                    text: "\u2713  Claimed"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: Font.DemiBold
                    color: Theme.cloth
                }
            }
        }
    }
}
