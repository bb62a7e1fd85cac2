import QtQuick
import Pellucor.View

// The shop: two tabs (avatars, billiard sets), the shop balance and the items as cards.
ShopModal {
    id: shop
    objectName: "shopPanel"

    required property Item host

    readonly property var avatars: host.state("avatarBuy")
    readonly property var sets: host.state("setBilliardBuy")
    readonly property bool avatarPage: host.shown("shopAvatarTab")

    open: host.shown("shopPanel")
    title: "Shop"
    frameWidth: 1160
    frameHeight: 660
    closeName: "CloseShop"
    onCloseClicked: host.click("CloseShop")

    Item {
        width: parent.width
        height: 560

        // The tabs in a sunken track, and the balance to their right.
        Rectangle {
            id: track
            x: 0
            y: 0
            width: tabs.width + 12
            height: tabs.height + 12
            radius: height / 2
            color: Theme.surfaceSunken
            border.width: Theme.border
            border.color: Theme.outline
            Row {
                id: tabs
                anchors.centerIn: parent
                spacing: 4
                ShopTab {
                    objectName: "ButtonShopAvatar"
                    text: "Avatars"
                    current: shop.avatarPage
                    onClicked: shop.host.click("ButtonShopAvatar")
                }
                ShopTab {
                    objectName: "ButtonShopBilliard"
                    text: "Billiard sets"
                    current: !shop.avatarPage
                    onClicked: shop.host.click("ButtonShopBilliard")
                }
            }
        }
        Rectangle {
            anchors { right: parent.right; verticalCenter: track.verticalCenter }
            width: balanceRow.width + Theme.padding * 2
            height: track.height
            radius: height / 2
            color: Theme.surfaceSunken
            border.width: Theme.border
            border.color: Theme.outline
            Row {
                id: balanceRow
                anchors.centerIn: parent
                spacing: Theme.gap
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "SHOP BALANCE"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.DemiBold
                    font.letterSpacing: Theme.trackingLabel
                    color: Theme.textSecondary
                }
                ShopPrice {
                    objectName: "shopBalance"
                    anchors.verticalCenter: parent.verticalCenter
                    amount: shop.host.text("shopBalance")
                    maxTextWidth: 260
                }
            }
        }

        // Avatars: four to a row.
        Grid {
            id: avatarGrid
            anchors { top: track.bottom; topMargin: Theme.padding; horizontalCenter: parent.horizontalCenter }
            visible: shop.avatarPage
            columns: 4
            spacing: Theme.gap + 4
            Repeater {
                model: shop.avatars
                ShopItemCard {
                    required property var row
                    required property int index
                    item: row
                    objectName: "shopAvatar" + row.env
                    width: 250
                    height: 214
                    pictureSize: 96
                    busy: shop.avatars !== null && shop.avatars.busy
                    pressable: row.buyable === true
                    onActivated: shop.avatars.Activate(index, "buy")
                }
            }
        }

        // Sets: one row of tall cards; a press shows the set's cue, table and balls.
        Row {
            anchors { top: track.bottom; topMargin: Theme.padding; horizontalCenter: parent.horizontalCenter }
            visible: !shop.avatarPage
            spacing: Theme.gap + 4
            Repeater {
                model: shop.sets
                ShopItemCard {
                    required property var row
                    required property int index
                    item: row
                    objectName: "shopSet" + row.env
                    width: 196
                    height: 448
                    pictureSize: 164
                    // The set's cue, table and balls under its picture.
                    parts: [
                        { key: "cue/" + row.env, caption: "Cue" },
                        { key: "table/" + row.env, caption: "Table" },
                        { key: "ball/" + row.env, caption: "Balls" }
                    ]
                    busy: shop.sets !== null && shop.sets.busy
                    pressable: row.loaded === true
                    onActivated: shop.sets.Activate(index, "buy")
                }
            }
        }
    }
}
