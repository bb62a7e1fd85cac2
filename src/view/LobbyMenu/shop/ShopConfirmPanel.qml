import QtQuick
import Pellucor.View

// The question before an avatar is bought: its picture, name and price, and the two answers.
ShopModal {
    id: confirm
    objectName: "confirmBuyPanel"

    required property Item host

    open: host.shown("confirmBuyPanel")
    title: "Buy this avatar?"
    frameWidth: 600
    onCloseClicked: host.click("CancelBuy")

    Column {
        width: parent.width
        spacing: Theme.padding

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.padding
            KeyedPicture {
                width: 150
                height: 150
                key: confirm.host.source("confirmBuyImg")
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.gap
                Text {
                    width: 300
                    text: confirm.host.text("confirmBuyName")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                ShopPrice {
                    amount: confirm.host.text("confirmBuyPrice")
                    size: Theme.fontHeading
                    maxTextWidth: 260
                }
                Text {
                    width: 300
                    text: "Paid from your shop balance of " + confirm.host.text("shopBalance") + "."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textSecondary
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.gap
            GameButton {
                objectName: "CancelBuy"
                primary: false
                text: "Cancel"
                onClicked: confirm.host.click("CancelBuy")
            }
            GameButton {
                objectName: "buyConfirm"
                text: "Buy"
                onClicked: confirm.host.click("buyConfirm")
            }
        }
    }
}
