import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// The inbox: category tabs, a page of messages with their unread marks, the empty inbox, the wait
// for a page and the page selector.
ListsModal {
    id: panel

    required property Item host

    open: host.shown("inboxPanel")
    title: "Inbox"
    frameWidth: 860
    frameHeight: 620
    onCloseClicked: host.click("closeInbox")

    readonly property var messages: host.stateOf("contenListMessage")
    readonly property bool busy: messages !== null && messages.busy

    Item {
        anchors.fill: parent

        Row {
            id: tabs
            anchors { left: parent.left; top: parent.top }
            spacing: Theme.unit
            Repeater {
                model: panel.host.stateOf("inboxTabs")
                delegate: T.Button {
                    id: tab
                    required property var row
                    required property int index
                    objectName: "inboxTab." + tab.row.category
                    implicitWidth: Math.max(132, tabLabel.implicitWidth + 2 * Theme.padding)
                    implicitHeight: 48
                    focusPolicy: Qt.StrongFocus
                    onClicked: panel.host.stateOf("inboxTabs").Activate(tab.index, "select")
                    contentItem: Text {
                        id: tabLabel
                        text: tab.row.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        font.weight: Font.DemiBold
                        font.letterSpacing: Theme.trackingLabel
                        color: tab.row.selected ? Theme.textOnAccent : Theme.textSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: tab.row.selected ? Theme.accent : (tab.hovered ? Theme.outline : Theme.surfaceSunken)
                        border.width: tab.visualFocus ? 2 : 1
                        border.color: tab.visualFocus ? Theme.accentBright : Theme.outline
                    }
                }
            }
        }

        Rectangle {
            id: well
            anchors { left: parent.left; right: parent.right; top: tabs.bottom; topMargin: Theme.gap; bottom: selector.top; bottomMargin: Theme.unit }
            radius: Theme.radius
            color: Theme.surfaceSunken
            border.width: 1
            border.color: Theme.outline

            ListView {
                id: list
                objectName: "inboxList"
                anchors.fill: parent
                anchors.margins: Theme.unit
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: panel.messages
                visible: !panel.busy
                delegate: MessageRow {
                    required property int index
                    width: ListView.view.width
                    objectName: "inboxRow." + index
                    onClicked: panel.messages.Activate(index, "open")
                }
            }
            ListEmpty {
                objectName: "inboxEmpty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.padding
                visible: panel.host.shown("noInboxImg") && !panel.busy
                picture: "lists/envelope"
                text: "No messages yet"
                hint: "Rewards and news from the club arrive here."
            }
            Spinner {
                anchors.centerIn: parent
                visible: panel.busy
            }
        }

        PageSelector {
            id: selector
            ui: panel.host.ui
            name: "account.paginationListMessage"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            height: visible ? implicitHeight : 0
        }
    }
}
