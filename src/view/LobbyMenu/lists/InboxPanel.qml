import QtQuick
import Pellucor.Ui
import Pellucor.View

// The inbox: a page of messages with their unread marks, the empty inbox, the wait for a page and
// the page selector. One list: the backend has no categories to tell apart.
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

        Rectangle {
            id: well
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: selector.top; bottomMargin: Theme.unit }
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
