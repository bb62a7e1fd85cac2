import QtQuick
import Pellucor.View

// The profile: the player's facts, the avatars and the equipment on three pages, the username change,
// the copy buttons, the Google link and the account's actions.
AccountModal {
    id: panel

    required property Item host

    open: host.shown("profilePanel")
    title: "Profile"
    frameWidth: 1180
    frameHeight: 680
    onCloseClicked: host.click("closeProfile")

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
                    objectName: "ProfileInfoButton"
                    text: "Profile"
                    current: panel.host.shown("profileInfoTab")
                    onClicked: panel.host.click("ProfileInfoButton")
                }
                ShopTab {
                    objectName: "GetAvatarButton"
                    text: "Avatars"
                    current: panel.host.shown("profileAvatarTab")
                    onClicked: panel.host.click("GetAvatarButton")
                }
                ShopTab {
                    objectName: "GetOwnedBilliard"
                    text: "Equipment"
                    current: panel.host.shown("profileEquipmentTab")
                    onClicked: panel.host.click("GetOwnedBilliard")
                }
            }
        }

        ProfileInfoPage {
            anchors { left: parent.left; right: parent.right; top: track.bottom; topMargin: Theme.gap; bottom: parent.bottom }
            host: panel.host
            visible: panel.host.shown("profileInfoTab")
        }

        // Avatars: four to a row.
        Grid {
            anchors { top: track.bottom; topMargin: Theme.gap; horizontalCenter: parent.horizontalCenter }
            visible: panel.host.shown("profileAvatarTab")
            columns: 4
            spacing: Theme.gap
            Repeater {
                model: panel.host.state("avatarBtn")
                ItemCard {
                    required property var row
                    required property int index
                    objectName: "avatarRow" + row.env
                    item: row
                    width: 240
                    height: 220
                    pictureSize: 140
                    busy: panel.host.state("avatarBtn") !== null && panel.host.state("avatarBtn").busy
                    onActivated: (action) => panel.host.state("avatarBtn").Activate(index, action)
                }
            }
        }

        // Equipment: a row each of cues, tables and ball sets.
        Column {
            anchors { top: track.bottom; topMargin: Theme.unit; horizontalCenter: parent.horizontalCenter }
            visible: panel.host.shown("profileEquipmentTab")
            spacing: 2
            Repeater {
                model: [{ name: "cueBtn", label: "Cues", kind: "cue" }, { name: "tableBtn", label: "Tables", kind: "table" },
                        { name: "ballBtn", label: "Ball sets", kind: "ball" }]
                Column {
                    id: kindRow
                    required property var modelData
                    readonly property var list: panel.host.state(modelData.name)
                    spacing: 4
                    AccountCaption { text: kindRow.modelData.label }
                    Row {
                        spacing: Theme.unit + 4
                        Repeater {
                            model: kindRow.list
                            ItemCard {
                                required property var row
                                required property int index
                                objectName: kindRow.modelData.kind + "Row" + row.env
                                item: row
                                width: 170
                                height: 140
                                pictureSize: 86
                                busy: kindRow.list !== null && kindRow.list.busy
                                onActivated: (action) => kindRow.list.Activate(index, action)
                            }
                        }
                    }
                }
            }
        }
    }
}
