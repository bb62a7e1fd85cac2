import QtQuick
import Pellucor.View

// The wallet: a deposit of USDT to the player's own address, and the withdrawal of the whole earning
// balance behind a one-time password, with the way to both histories.
AccountModal {
    id: panel

    required property Item host

    open: host.shown("walletPanel")
    readonly property bool guest: host.shown("guestWallet")
    title: "Wallet"
    frameWidth: 980
    frameHeight: 640
    onCloseClicked: host.click("closeWallet")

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
                    objectName: "DepositTabButton"
                    text: "Deposit"
                    current: panel.host.shown("depositTab")
                    onClicked: panel.host.click("DepositTabButton")
                }
                ShopTab {
                    objectName: "WithdrawTabButton"
                    text: "Withdraw"
                    current: panel.host.shown("withdrawTab")
                    onClicked: panel.host.click("WithdrawTabButton")
                }
            }
        }
        Row {
            anchors { right: parent.right; verticalCenter: track.verticalCenter }
            spacing: Theme.unit
            ShopTab { objectName: "PayoutHistoryButton"; text: "Withdrawals"; enabled: panel.host.state("PayoutHistoryButton") !== null; onClicked: panel.host.click("PayoutHistoryButton") }
            ShopTab { objectName: "DepositHistoryButton"; text: "Deposits"; enabled: panel.host.state("DepositHistoryButton") !== null; onClicked: panel.host.click("DepositHistoryButton") }
        }

        // A guest or test session has no wallet: it says so in place of either tab.
        AccountCard {
            objectName: "guestWallet"
            anchors { left: parent.left; right: parent.right; top: track.bottom; topMargin: Theme.gap; bottom: parent.bottom }
            visible: panel.guest
            Column {
                anchors.centerIn: parent
                width: parent.width - Theme.padding * 4
                spacing: Theme.gap
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                    source: Theme.picture("session/info")
                    sourceSize: Qt.size(192, 192)
                    smooth: true
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "A guest has no wallet"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: panel.host.shown("depositTab")
                          ? "There is no address to send USDT to while you play as a guest. Register or sign in with an account: it comes with its own deposit address, and a deposit goes to its shop balance."
                          : "A guest's winnings stay in this session and cannot be withdrawn. Register or sign in with an account to withdraw its earning balance in USDT."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.textSecondary
                }
            }
        }

        // Deposit.
        AccountCard {
            anchors { left: parent.left; right: parent.right; top: track.bottom; topMargin: Theme.gap; bottom: parent.bottom }
            visible: panel.host.shown("depositTab") && !panel.guest
            Column {
                anchors { fill: parent; margins: Theme.padding }
                spacing: Theme.gap
                Row {
                    spacing: Theme.unit
                    AccountCaption { anchors.verticalCenter: parent.verticalCenter; text: "Network" }
                    Rectangle {
                        width: net.implicitWidth + 28
                        height: 36
                        radius: 18
                        color: Theme.accent
                        Text {
                            id: net
                            objectName: "networkDepo"
                            anchors.centerIn: parent
                            text: panel.host.text("networkDepo")
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontLabel
                            font.weight: Font.Black
                            color: Theme.textOnAccent
                        }
                    }
                }
                Text {
                    width: parent.width
                    text: "Send USDT on the BSC network to your own address below. It is added to your shop balance."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLabel
                    color: Theme.textSecondary
                }
                AccountCaption { text: "Your address" }
                Rectangle {
                    width: parent.width
                    height: 64
                    radius: Theme.radius
                    color: Theme.roomDeep
                    border.width: 1
                    border.color: Theme.outlineBright
                    AccountValue {
                        objectName: "walletText"
                        anchors { left: parent.left; right: copy.left; margins: Theme.gap; verticalCenter: parent.verticalCenter }
                        text: panel.host.text("walletText").length > 0 ? panel.host.text("walletText") : "No address yet"
                        elide: Text.ElideMiddle
                        font.family: "monospace"
                        font.pixelSize: Theme.fontLabel
                    }
                    CopyButton { id: copy; host: panel.host; name: "copyWalletAddress"; anchors { right: parent.right; rightMargin: Theme.unit; verticalCenter: parent.verticalCenter } }
                }
                Text {
                    objectName: "walletTruncDepo"
                    width: parent.width
                    text: panel.host.text("walletTruncDepo").length > 0 ? "Check the address: " + panel.host.text("walletTruncDepo").trim() : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    // The type face writes "0x" as a times sign; an address is read character by character.
                    font.family: "monospace"
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textMuted
                }
                AccountButton { host: panel.host; name: "DepositCheckButton"; text: "Check for my deposit"; height: 64 }
            }
        }

        // Withdrawal.
        AccountCard {
            anchors { left: parent.left; right: parent.right; top: track.bottom; topMargin: Theme.gap; bottom: parent.bottom }
            visible: panel.host.shown("withdrawTab") && !panel.guest
            Column {
                anchors { fill: parent; margins: Theme.padding }
                spacing: Theme.unit + 4
                Row {
                    width: parent.width
                    spacing: Theme.gap
                    Column {
                        width: parent.width - authButton.width - Theme.gap
                        AccountCaption { text: "Earning balance (USDT)" }
                        AccountValue {
                            objectName: "TronPayout"
                            width: parent.width
                            text: panel.host.text("TronPayout")
                            font.pixelSize: Theme.fontHeading
                            font.weight: Font.Bold
                        }
                    }
                    AccountButton { id: authButton; host: panel.host; name: "ButtonTOTPCashout"; text: "Authenticator"; primary: false; height: 56 }
                }
                AccountCaption { text: "Send to (BSC address)" }
                AuthField {
                    objectName: "walletPayout"
                    width: parent.width
                    height: 60
                    font.family: "monospace"
                    input: panel.host.state("walletPayout")
                }
                Row {
                    width: parent.width
                    spacing: Theme.gap
                    AccountButton { id: maxButton; host: panel.host; name: "MaxInputPayout"; text: "Withdraw all"; primary: false; height: 56 }
                    Column {
                        width: parent.width - maxButton.width - Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        AccountCaption { text: "Balance - (fee + tax)" }
                        AccountValue {
                            objectName: "TronCalculationPayout"
                            width: parent.width
                            text: panel.host.text("TronCalculationPayout")
                            font.pixelSize: Theme.fontLabel
                            font.weight: Font.Normal
                            color: Theme.textSecondary
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: Theme.gap
                    Column {
                        width: parent.width - payButton.width - Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        AccountCaption { text: "You receive" }
                        AccountValue {
                            objectName: "TronPayoutTotal"
                            width: parent.width
                            text: panel.host.text("TronPayoutTotal")
                            font.pixelSize: Theme.fontHeading - 2
                            color: Theme.cloth
                        }
                    }
                    AccountButton { id: payButton; host: panel.host; name: "OpenPinPayout"; text: "Withdraw"; height: 64 }
                }
                Text {
                    objectName: "payoutProblem"
                    width: parent.width
                    visible: text.length > 0
                    text: panel.host.text("payoutProblem")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.DemiBold
                    color: Theme.danger
                }
                Text {
                    width: parent.width
                    visible: panel.host.shown("payoutBtnDisable") && panel.host.text("payoutProblem").length === 0
                    text: "Press \u201cWithdraw all\u201d and enter an address to withdraw."
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textMuted
                }
            }
        }
    }
}
