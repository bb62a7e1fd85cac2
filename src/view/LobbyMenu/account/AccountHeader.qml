import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// The band at the top of the lobby: the player's portrait (a press opens the profile), name, tier and
// points, the guest mark, both balances with their gain labels, and the inbox with its unread mark.
Item {
    id: header
    objectName: "AccountHeader"

    required property UiRoot ui

    function state(name) {
        const s = header.ui ? (header.ui.revision, header.ui.lookup("account." + name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    function text(name) { const s = state(name); return s !== null && s.text !== undefined ? s.text : ""; }
    function source(name) { const s = state(name); return s !== null && s.source !== undefined ? s.source : ""; }
    function click(name) { const s = state(name); if (s !== null) s.Click(); }

    // The dark band under a thin gold line.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.roomDeep }
            GradientStop { position: 1; color: Theme.lobbyBarTop }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 2
            color: Theme.accentDeep
            opacity: 0.6
        }
    }

    // Who is playing.
    T.Button {
        id: who
        objectName: "headerProfile"
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: Math.min(520, header.width * 0.45)
        height: 80
        enabled: header.shown("OpenProfile")
        focusPolicy: Qt.StrongFocus
        onClicked: header.click("OpenProfile")

        background: Rectangle {
            radius: Theme.radius
            color: who.down ? Theme.surface : (who.hovered ? Theme.lobbyHover : "transparent")
            border.width: who.visualFocus ? 3 : 0
            border.color: Theme.accentBright
        }
        contentItem: Item {
            KeyedPicture {
                id: portrait
                objectName: "headerAvatar"
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                width: 72
                height: 72
                key: header.source("mainAvatarImg")
            }
            KeyedPicture {
                anchors { right: portrait.right; bottom: portrait.bottom; rightMargin: -8; bottomMargin: -6 }
                width: 34
                height: 34
                key: header.source("mainRankTierImg")
            }
            Column {
                anchors { left: portrait.right; leftMargin: Theme.gap; right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 6
                Row {
                    width: parent.width
                    spacing: Theme.unit
                    Text {
                        id: name
                        objectName: "headerUsername"
                        width: Math.min(implicitWidth, parent.width - (guest.visible ? guest.width + Theme.unit : 0))
                        text: header.text("username").length > 0 ? header.text("username") : "Player"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.weight: Font.Bold
                        color: Theme.textPrimary
                    }
                    Rectangle {
                        id: guest
                        objectName: "headerGuest"
                        visible: header.shown("demoTop")
                        anchors.verticalCenter: name.verticalCenter
                        width: guestText.implicitWidth + 16
                        height: 24
                        radius: 12
                        color: Theme.surfaceSunken
                        border.width: 1
                        border.color: Theme.accentDeep
                        Text {
                            id: guestText
                            anchors.centerIn: parent
                            text: "GUEST"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontCaption - 2
                            font.weight: Font.Bold
                            font.letterSpacing: Theme.trackingLabel
                            color: Theme.accent
                        }
                    }
                }
                Row {
                    spacing: Theme.unit
                    // The rank points as a bar.
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 170
                        height: 10
                        radius: 5
                        color: Theme.surfaceSunken
                        border.width: 1
                        border.color: Theme.outline
                        Rectangle {
                            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 1 }
                            width: Math.max(height, (parent.width - 2) * (header.state("mainExpFill") ? header.state("mainExpFill").fillAmount : 0))
                            visible: header.state("mainExpFill") !== null && header.state("mainExpFill").fillAmount > 0
                            radius: height / 2
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Theme.accentDeep }
                                GradientStop { position: 1; color: Theme.accentBright }
                            }
                        }
                    }
                    Text {
                        objectName: "headerPoints"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 160)
                        text: header.text("maincurrExpPerMax")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }

    // A balance on a sunken pill, with the gain that floats up from it.
    component BalancePill: Rectangle {
        id: pill
        property string label: ""
        property string icon: ""
        property string amount: ""
        property string gainName: ""
        property string tweenName: ""
        width: Math.min(280, Math.max(180, amountText.implicitWidth + 96))
        height: 60
        radius: height / 2
        color: press.containsMouse ? Theme.lobbyHover : Theme.surfaceSunken
        border.width: Theme.border
        border.color: press.containsMouse ? Theme.accentDeep : Theme.outline
        // A press on a balance opens the wallet.
        MouseArea {
            id: press
            anchors.fill: parent
            hoverEnabled: true
            enabled: header.shown("OpenWallet")
            cursorShape: Qt.PointingHandCursor
            onClicked: header.click("OpenWallet")
        }
        Image {
            id: coin
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            source: Theme.picture(pill.icon)
            sourceSize: Qt.size(80, 80)
            smooth: true
        }
        Column {
            anchors { left: coin.right; leftMargin: Theme.unit; right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            Text {
                width: parent.width
                text: pill.label
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption - 3
                font.weight: Font.DemiBold
                font.letterSpacing: Theme.trackingLabel
                color: Theme.textMuted
            }
            Text {
                id: amountText
                width: parent.width
                text: pill.amount.length > 0 ? pill.amount : "0"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel + 2
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }
        Text {
            id: gain
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height
            opacity: 0
            visible: header.shown(pill.gainName)
            text: header.text(pill.gainName)
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.Black
            color: Theme.cloth
            style: Text.Outline
            styleColor: "#aa000000"
        }
        ParallelAnimation {
            id: rise
            NumberAnimation { target: gain; property: "y"; from: pill.height + 4; to: pill.height - 12; duration: Theme.slow * 3; easing.type: Easing.OutCubic }
            SequentialAnimation {
                NumberAnimation { target: gain; property: "opacity"; from: 0; to: 1; duration: Theme.quick }
                PauseAnimation { duration: Theme.slow * 2 }
                NumberAnimation { target: gain; property: "opacity"; to: 0; duration: Theme.slow }
            }
        }
        TweenPlayer {
            tween: header.state(pill.tweenName)
            animations: ({ "show": rise })
        }
    }

    Row {
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: Theme.gap

        BalancePill {
            objectName: "headerEarning"
            label: "EARNING"
            icon: Theme.earningToken
            amount: header.text("coinBalance")
            gainName: "addCoinText"
            tweenName: "addCoinAnim"
        }
        BalancePill {
            objectName: "headerShop"
            label: "SHOP"
            icon: Theme.shopToken
            amount: header.text("USDTBalance")
            gainName: "addUSDTText"
            tweenName: "addUSDTAnim"
        }
        T.Button {
            id: inbox
            objectName: "headerInbox"
            width: 60
            height: 60
            readonly property var target: header.state("GetInboxMailButton")
            enabled: target !== null && target.shown && target.interactable
            opacity: enabled ? 1 : 0.4
            focusPolicy: Qt.StrongFocus
            onClicked: if (target !== null) target.Click()
            background: Rectangle {
                radius: height / 2
                color: inbox.down ? Theme.surface : (inbox.hovered ? Theme.lobbyHover : Theme.surfaceSunken)
                border.width: inbox.visualFocus ? 3 : Theme.border
                border.color: inbox.visualFocus ? Theme.accentBright : Theme.outline
            }
            contentItem: Item {
                LobbyGlyph {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    kind: "mail"
                    color: inbox.hovered ? Theme.accentBright : Theme.textPrimary
                }
                Rectangle {
                    objectName: "headerUnread"
                    visible: header.shown("notifMessage")
                    anchors { right: parent.right; top: parent.top; rightMargin: 2; topMargin: 2 }
                    width: 16
                    height: 16
                    radius: 8
                    color: Theme.danger
                    border.width: 2
                    border.color: Theme.roomDeep
                }
            }
        }
    }
}
