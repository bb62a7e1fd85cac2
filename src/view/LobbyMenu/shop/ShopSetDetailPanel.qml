import QtQuick
import Pellucor.View

// A billiard set up close: its cue, table and balls, its price, and the button that buys it (or
// the owned mark).
ShopModal {
    id: detail
    objectName: "detailBuyBilliardPanel"

    required property Item host

    open: host.shown("detailBuyBilliardPanel")
    title: host.text("nameSetBilliard").length > 0 ? host.text("nameSetBilliard") : "Billiard set"
    frameWidth: 900
    closeName: "CancelBuyDetail"
    onCloseClicked: host.click("CancelBuyDetail")

    Column {
        width: parent.width
        spacing: Theme.padding

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.padding
            Repeater {
                model: [
                    { name: "cueDetailBuy", caption: "Cue" },
                    { name: "tableDetailBuy", caption: "Table" },
                    { name: "ballDetailBuy", caption: "Balls" }
                ]
                Rectangle {
                    required property var modelData
                    width: 252
                    height: 252
                    radius: Theme.radius
                    color: Theme.surfaceSunken
                    border.width: Theme.border
                    border.color: Theme.outline
                    KeyedPicture {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Theme.gap
                        width: 176
                        height: 176
                        key: detail.host.source(parent.modelData.name)
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap }
                        text: parent.modelData.caption
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        font.weight: Font.DemiBold
                        font.letterSpacing: Theme.trackingLabel
                        font.capitalization: Font.AllUppercase
                        color: Theme.textSecondary
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: Theme.touch
            ShopPrice {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                // An owned set has no price to pay.
                visible: !detail.host.shown("detailOwned")
                amount: detail.host.text("priceSetBilliard")
                size: Theme.fontHeading
                maxTextWidth: 360
            }
            ShopOwnedMark {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                height: 48
                visible: detail.host.shown("detailOwned")
            }
            GameButton {
                id: buyButton
                objectName: "buyBilliard"
                readonly property var state: detail.host.state("buyBilliard")
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: state !== null && state.shown
                // Waiting for the purchase's reply, it cannot be pressed again.
                enabled: state !== null && state.interactable
                text: state !== null ? state.text : ""
                onClicked: detail.host.click("buyBilliard")
            }
            Spinner {
                anchors { right: buyButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                width: 36
                height: 36
                visible: buyButton.visible && !buyButton.enabled
            }
        }
    }
}
