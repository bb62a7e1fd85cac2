import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// The bar along the bottom: each button presses another screen's entry button by its published name,
// and waits, dimmed, while that screen has not published it.
Item {
    id: bar
    objectName: "lobbyBar"

    required property var lobby

    readonly property var entries: [
        { label: "Shop", name: "lobby.ButtonShop", glyph: "shop" },
        { label: "Leaders", name: "lobby.GetLeaderboard", glyph: "trophy" },
        { label: "Profile", name: "account.OpenProfile", glyph: "profile" },
        { label: "Wallet", name: "account.OpenWallet", glyph: "wallet" },
        { label: "Inbox", name: "account.GetInboxMailButton", glyph: "mail" },
        { label: "Friends", name: "account.ButtonHistoryReferral", glyph: "friends" },
        { label: "Settings", name: "lobby.openSettings", glyph: "settings" }
    ]

    // The strip itself: dark wood under a gold line.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.lobbyBarTop }
            GradientStop { position: 1; color: Theme.roomDeep }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 2
            color: Theme.accentDeep
            opacity: 0.7
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: Theme.unit
        Repeater {
            model: bar.entries
            delegate: T.Button {
                id: entry
                required property var modelData
                readonly property var target: bar.lobby.state(modelData.name)
                objectName: "bar-" + modelData.glyph
                width: 132
                height: 92
                enabled: target !== null && target.shown !== false && target.interactable !== false
                focusPolicy: Qt.StrongFocus
                opacity: enabled ? 1 : 0.4
                scale: down ? 0.94 : 1
                Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }
                onClicked: if (target !== null) target.Click()

                background: Rectangle {
                    radius: Theme.radius
                    color: entry.down ? Theme.surface : (entry.hovered ? Theme.surfaceRaised : "transparent")
                    border.width: entry.visualFocus ? 3 : 0
                    border.color: Theme.accentBright
                }
                contentItem: Column {
                    spacing: 4
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44; height: 44
                        LobbyGlyph {
                            anchors.fill: parent
                            visible: entry.modelData.glyph !== "settings"
                            kind: entry.modelData.glyph
                            color: entry.hovered ? Theme.accentBright : Theme.textPrimary
                        }
                        Image {
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: entry.modelData.glyph === "settings"
                            source: visible ? Theme.picture("icons/settings") : ""
                            sourceSize: Qt.size(80, 80)
                            smooth: true
                        }
                    }
                    Text {
                        width: entry.width
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.5
                        color: entry.hovered ? Theme.accentBright : Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
