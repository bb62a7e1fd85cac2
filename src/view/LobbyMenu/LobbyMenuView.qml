import QtQuick
import Pellucor.Ui
import Pellucor.View

// The lobby. The account header sits in the top band; the shop's, the account's and the lists'
// panels open over everything.
Item {
    id: view
    objectName: "LobbyMenuView"

    required property UiRoot ui

    RoomBackdrop {
        anchors.fill: parent
    }

    AccountHeader {
        ui: view.ui
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 96
    }

    ShopLayer { ui: view.ui; anchors.fill: parent }
    AccountLayer { ui: view.ui; anchors.fill: parent }
    ListsLayer { ui: view.ui; anchors.fill: parent }
}
