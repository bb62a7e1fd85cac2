import QtQuick
import Pellucor.View

// The profile's first page: who the player is and how they play, their ids, the username change, the
// Google link, the set they play with, and the account's actions.
Item {
    id: page

    required property Item host

    // The player.
    AccountCard {
        id: who
        anchors { left: parent.left; top: parent.top; bottom: actions.top; bottomMargin: Theme.gap }
        width: 330
        Column {
            anchors { fill: parent; margins: Theme.gap }
            spacing: Theme.unit
            Item {
                width: parent.width
                height: 140
                KeyedPicture {
                    id: portrait
                    objectName: "profileAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 132
                    height: 132
                    key: page.host.source("avatarImg")
                }
                KeyedPicture {
                    objectName: "profileRank"
                    anchors { left: portrait.right; bottom: portrait.bottom; leftMargin: -40 }
                    width: 60
                    height: 60
                    key: page.host.source("rankTierImg")
                }
            }
            AccountValue {
                objectName: "usernameProfile"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.host.text("usernameProfile")
                font.pixelSize: Theme.fontHeading - 4
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * Theme.gap
                height: 12
                radius: 6
                color: Theme.roomDeep
                border.width: 1
                border.color: Theme.outline
                Rectangle {
                    readonly property var bar: page.host.state("expFill")
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 1 }
                    visible: bar !== null && bar.fillAmount > 0
                    width: Math.max(height, (parent.width - 2) * (bar !== null ? bar.fillAmount : 0))
                    radius: height / 2
                    color: Theme.accent
                }
            }
            AccountValue {
                objectName: "currentExpPerMax"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.host.text("currentExpPerMax") + " points"
                font.pixelSize: Theme.fontCaption
                font.weight: Font.Normal
                color: Theme.textSecondary
            }
            Row {
                width: parent.width
                topPadding: Theme.unit
                Column {
                    width: parent.width / 2
                    AccountCaption { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Wins" }
                    AccountValue { objectName: "pvpWins"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: page.host.text("pvpWins") }
                }
                Column {
                    width: parent.width / 2
                    AccountCaption { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Win rate" }
                    AccountValue { objectName: "winPrecentage"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: page.host.text("winPrecentage") }
                }
            }
        }
    }

    // Ids, name and link.
    AccountCard {
        id: ids
        anchors { left: who.right; leftMargin: Theme.gap; right: gear.left; rightMargin: Theme.gap; top: parent.top; bottom: actions.top; bottomMargin: Theme.gap }
        Column {
            anchors { fill: parent; margins: Theme.gap }
            spacing: Theme.gap - 4

            component IdLine: Row {
                id: line
                property string caption: ""
                property string value: ""
                property string valueName: ""
                property string copyName: ""
                width: parent.width
                spacing: Theme.unit
                Column {
                    width: line.width - copy.width - Theme.unit
                    anchors.verticalCenter: parent.verticalCenter
                    AccountCaption { width: parent.width; text: line.caption }
                    AccountValue { objectName: line.valueName; width: parent.width; text: line.value.length > 0 ? line.value : "\u2014" }
                }
                CopyButton { id: copy; host: page.host; name: line.copyName; anchors.verticalCenter: parent.verticalCenter }
            }

            IdLine { caption: "Game ID"; value: page.host.text("playerId"); valueName: "playerId"; copyName: "copyPlayerId" }
            IdLine { caption: "Referral code"; value: page.host.text("referralCode"); valueName: "referralCode"; copyName: "copyProfileReferral" }

            Column {
                width: parent.width
                spacing: 4
                AccountCaption { text: "New username" }
                Row {
                    width: parent.width
                    spacing: Theme.unit
                    AuthField {
                        objectName: "changeUsername"
                        width: parent.width - save.width - Theme.unit
                        height: 56
                        input: page.host.state("changeUsername")
                    }
                    AccountButton {
                        id: save
                        host: page.host
                        name: "SaveUsernameAccount"
                        text: "Save"
                        height: 56
                        implicitWidth: 160
                    }
                }
            }

            // The Google link, or the mark that it is made.
            Item {
                width: parent.width
                height: 56
                AccountButton {
                    host: page.host
                    name: "googleBindBtn"
                    primary: false
                    anchors.fill: parent
                    text: "Link Google account"
                    visible: page.host.shown("googleBindBtn")
                }
                Rectangle {
                    objectName: "googleBindConnected"
                    anchors.fill: parent
                    visible: page.host.shown("googleBindConnected")
                    radius: Theme.radius
                    color: Theme.shopOwnedFill
                    border.width: 1
                    border.color: Theme.cloth
                    Row {
                        anchors.centerIn: parent
                        spacing: Theme.unit
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28; height: 28
                            source: Theme.picture("login/google")
                            sourceSize: Qt.size(56, 56)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Google account linked"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontLabel
                            font.weight: Font.DemiBold
                            color: Theme.cloth
                        }
                    }
                }
            }
        }
    }

    // The set the player plays with.
    AccountCard {
        id: gear
        anchors { right: parent.right; top: parent.top; bottom: actions.top; bottomMargin: Theme.gap }
        width: 250
        Column {
            anchors { fill: parent; margins: Theme.gap }
            spacing: 2
            AccountCaption { text: "Playing with" }
            Repeater {
                model: [{ name: "myCue", label: "Cue" }, { name: "myTable", label: "Table" }, { name: "myBall", label: "Balls" }]
                Row {
                    required property var modelData
                    spacing: Theme.gap
                    KeyedPicture {
                        objectName: modelData.name
                        width: 96
                        height: 96
                        key: page.host.source(modelData.name)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }

    Row {
        id: actions
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        spacing: Theme.gap
        AccountButton { host: page.host; name: "ButtonLogout"; text: "Sign out"; primary: false; height: 60 }
        AccountButton { host: page.host; name: "OpenDeleteAccount"; text: "Delete account"; primary: false; height: 60 }
        AccountButton { host: page.host; name: "OpenQuitGame"; text: "Quit game"; primary: false; height: 60 }
        // Only where the build names a product page.
        AccountButton { host: page.host; name: "OpenPlayStore"; text: "Rate us"; primary: false; height: 60; visible: target !== null && target.shown }
    }
}
