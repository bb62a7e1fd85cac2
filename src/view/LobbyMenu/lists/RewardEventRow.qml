import QtQuick
import Pellucor.View

// An event reward: its token, name and points, the wallet it goes to or the button to enter one,
// and the redeem button. No screen lists event rewards yet; `row` is what UIRewardEvent gives.
RowCard {
    id: card

    // {picture, name, points, wallet, walletShown, inputWallet, inputWalletText, redeem}
    required property var row
    signal inputWallet()
    signal redeem()

    RowPicture {
        id: token
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: 60
        height: 60
        fallback: "gift"
        source: card.row.picture !== undefined ? card.row.picture : ""
    }
    Column {
        anchors { left: token.right; leftMargin: Theme.gap; right: actions.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 4
        RowText { width: parent.width; strong: true; text: card.row.name !== undefined ? card.row.name : "" }
        RowText { width: parent.width; text: (card.row.points || "0") + " points" }
        RowText {
            width: parent.width
            muted: true
            visible: card.row.walletShown === true
            font.family: "monospace"
            text: card.row.wallet !== undefined ? card.row.wallet : ""
        }
        RowText {
            width: parent.width
            muted: true
            visible: card.row.walletShown !== true && card.row.inputWalletText === true
            text: "No wallet yet"
        }
    }
    Row {
        id: actions
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: Theme.unit
        ShareButton { visible: card.row.inputWallet === true; glyph: "wallet"; text: "Enter wallet"; onClicked: card.inputWallet() }
        ShareButton { visible: card.row.redeem === true; glyph: "gift"; primary: true; text: "Redeem"; onClicked: card.redeem() }
    }
}
