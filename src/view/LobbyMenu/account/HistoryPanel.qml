import QtQuick
import Pellucor.View

// The wallet's histories: withdrawals or deposits, a page at a time, with the wait, the empty list and
// the page selector.
AccountModal {
    id: panel

    required property Item host

    readonly property bool payouts: host.shown("payoutHistoryTab")
    readonly property var rows: host.state(payouts ? "contenPayoutHistory" : "contenDepositHistory")
    readonly property bool busy: rows !== null && rows.busy

    open: host.shown("historyPanel")
    title: payouts ? "Withdrawal history" : "Deposit history"
    frameWidth: 900
    frameHeight: 640
    onCloseClicked: host.click("closeHistory")

    Item {
        anchors.fill: parent

        Rectangle {
            id: track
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
                    objectName: "historyTabPayout"
                    text: "Withdrawals"
                    current: panel.payouts
                    onClicked: panel.host.click("PayoutHistoryButton")
                }
                ShopTab {
                    objectName: "historyTabDeposit"
                    text: "Deposits"
                    current: !panel.payouts
                    onClicked: panel.host.click("DepositHistoryButton")
                }
            }
        }

        AccountCard {
            anchors { left: parent.left; right: parent.right; top: track.bottom; topMargin: Theme.gap; bottom: selector.top; bottomMargin: Theme.unit }
            ListView {
                objectName: "historyList"
                anchors.fill: parent
                anchors.margins: Theme.unit
                clip: true
                spacing: Theme.unit
                boundsBehavior: Flickable.StopAtBounds
                model: panel.rows
                visible: !panel.busy
                delegate: HistoryRow {
                    required property int index
                    objectName: "historyRow." + index
                    width: ListView.view.width
                    deposit: !panel.payouts
                }
            }
            ListEmpty {
                objectName: "historyEmpty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.padding
                visible: !panel.busy && panel.host.shown(panel.payouts ? "noMessagePayout" : "noMessageDeposit")
                picture: "account/history"
                text: panel.payouts ? "No withdrawals yet" : "No deposits yet"
                hint: panel.payouts ? "Your payouts of the earning balance show here." : "USDT you send to your address shows here."
            }
            Spinner {
                anchors.centerIn: parent
                visible: panel.busy
            }
        }

        PageSelector {
            id: selector
            ui: panel.host.ui
            name: panel.payouts ? "account.paginationListPayout" : "account.paginationListDeposit"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            height: visible ? implicitHeight : 0
        }
    }
}
